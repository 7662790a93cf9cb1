/*
 * Builds the preview cursors from picture files, using a standard shape whenever a picture does
 * not load.
 */
#include "gridsvc/preview/PreviewCursors.h"

#include <QPixmap>

namespace PreviewCursors {
QCursor Load(const QString &path, QPoint hotSpot, Qt::CursorShape fallback)
{
    const QPixmap picture(path);
    // A null pixmap means the picture could not be read, so the fallback shape is returned.
    if (picture.isNull())
        return QCursor(fallback);
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

QCursor Magnifier()
{
    // The hot spot is the lens's centre.
    return Load(kMagnifier, QPoint(12, 12), Qt::CrossCursor);
}

QCursor Hand()
{
    return Load(kHand, QPoint(15, 17), Qt::ClosedHandCursor);
}
} // namespace PreviewCursors
