// Where the main window keeps the ledger grid's layout: the shop's
// "d:\pelvo.ini" is one fixed file in the user's configuration folder.
#pragma once
#include "platform/UserSettings.h"

#include <QStandardPaths>
#include <QString>

namespace LayoutFile {
inline QString Path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + UserSettings::kOrganization + QLatin1Char('/') + UserSettings::kApplication + QStringLiteral(".ini");
}
inline const QString kSection = QStringLiteral("test");
} // namespace LayoutFile
