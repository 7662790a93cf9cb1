// Putting a backup back in place of the ledger's database file: only a whole
// Tallywick ledger, never while a Tallywick program has the database open,
// keeping the database it replaces, and in one step, so that on any failure
// the database is as it was.
#pragma once
#include "backup/BackupSettings.h"

#include <QDateTime>
#include <QString>

namespace LedgerRestore {
struct Outcome {
    // The copy of the database that was replaced; empty when there was none.
    QString keptAs;
};

// Replaces the database at `databasePath` (or puts one there, when it is
// missing) with the ledger in `file`. The database replaced is kept in the
// backup folder as <base name>-before-restore-yyyyMMdd-HHmmss.db, of which
// the newest BackupSettings::kKeepBeforeRestore stay. Throws AppError, and
// then nothing has changed.
Outcome Run(const QString &file, const QString &databasePath, const BackupSettings &settings, const QDateTime &now);
} // namespace LedgerRestore
