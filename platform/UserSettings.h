// The names under which the program keeps its per-user settings: the settings
// store QSettings(kOrganization, kApplication), which is the file
// brenlow/pelvo.conf in the user's configuration folder, and the grid layout
// file brenlow/pelvo.ini beside it.
#pragma once
#include <QString>

namespace UserSettings {
inline const QString kOrganization = QStringLiteral("brenlow");
inline const QString kApplication = QStringLiteral("pelvo");
} // namespace UserSettings
