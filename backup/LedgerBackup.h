// Backups of the ledger's database file: whether one is due, and making one,
// a checked copy in the backup folder under the name of the moment, after which
// only the newest as many as the settings keep are left.
#pragma once
#include "backup/BackupSettings.h"

#include <QDateTime>
#include <QString>
#include <atomic>

namespace LedgerBackup {
// Whether the program should make a backup by itself at `now`: automatic
// backups are on and the newest backup is at least the interval old (or there
// is none, or it is dated after `now`).
bool Due(const QString &databasePath, const BackupSettings &settings, const QDateTime &now);
// Makes a backup of the database file at `databasePath` now, with a connection
// of its own; returns the backup's path. `permille` follows the work. Throws
// BackupError, leaving no file behind.
QString Make(const QString &databasePath, const BackupSettings &settings, const QDateTime &now,
             std::atomic<int> *permille = nullptr);
// Makes `folder` when it is missing (not the folders above it). Throws BackupError.
void PrepareFolder(const QString &folder);
} // namespace LedgerBackup
