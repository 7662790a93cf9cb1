// Where the main window keeps the ledger grid's layout: the shop's
// "d:\pelvo.ini" is one fixed file in the user's configuration folder.
#pragma once
#include <QStandardPaths>
#include <QString>

namespace LayoutFile {
inline QString Path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/brenlow/pelvo.ini");
}
inline const QString kSection = QStringLiteral("test");
// Column order, widths, sort markers, visibility, row height, drop-down rows and widths.
constexpr int kRestoreAll = 127;
} // namespace LayoutFile
