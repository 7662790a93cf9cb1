// The page view's two cursors, the magnifier and the grabbing hand, from the
// program's resources. A picture that cannot be loaded gives a standard cursor
// instead: a missing picture never keeps the shop from its ledger.
#pragma once
#include <QCursor>
#include <QString>

namespace PreviewCursors {
inline const QString kMagnifier = QStringLiteral(":/cursors/magnifier.xpm");
inline const QString kHand = QStringLiteral(":/cursors/handcur.xpm");

QCursor Magnifier();
QCursor Hand();
// The cursor of the picture at `path` with its hot spot, or the fallback shape.
QCursor Load(const QString &path, QPoint hotSpot, Qt::CursorShape fallback);
} // namespace PreviewCursors
