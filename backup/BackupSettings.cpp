/*
 * Fills a BackupSettings from the [backup] group of the user's settings, keeping each default
 * where the stored value is missing, unreadable or out of range.
 */
#include "backup/BackupSettings.h"

#include "platform/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cmath>

BackupSettings BackupSettings::Load(const QString &databasePath)
{
    BackupSettings settings;
    QSettings stored(UserSettings::kOrganization, UserSettings::kApplication);
    stored.beginGroup(QStringLiteral("backup"));
    const QDir databaseFolder = QFileInfo(databasePath).absoluteDir();
    const QString folder = stored.value(QStringLiteral("Folder")).toString().trimmed();
    // An empty or missing Folder becomes "backups"; a relative one resolves from the database's
    // folder, so "../copies" beside /home/a/data.db gives /home/a/copies.
    settings.folder = QDir::cleanPath(databaseFolder.absoluteFilePath(folder.isEmpty() ? QStringLiteral("backups") : folder));

    bool ok = false;
    const double hours = stored.value(QStringLiteral("IntervalHours")).toDouble(&ok);
    if (ok && std::isfinite(hours) && hours >= 0)
        settings.intervalHours = hours;
    const int keep = stored.value(QStringLiteral("Keep")).toInt(&ok);
    if (ok && keep >= 1)
        settings.keep = keep;
    return settings;
}
