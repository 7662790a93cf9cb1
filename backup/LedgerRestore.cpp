#include "backup/LedgerRestore.h"

#include "backup/BackupError.h"
#include "backup/BackupFolder.h"
#include "backup/CheckedCopy.h"
#include "backup/LedgerBackup.h"
#include "backup/LedgerCheck.h"
#include "backup/ReadTransaction.h"
#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/DatabaseLock.h"
#include "store/SqliteStatement.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>

namespace LedgerRestore {
namespace {
const char *const kLogCompanions[] = {"-wal", "-shm"};

// The file to restore, only read; throws unless it is a whole ledger. It is
// opened for writing where it may be written, so that a ledger in log mode is
// read with its log and leaves no -wal or -shm file beside it.
struct Source {
    sqlite3 *db = nullptr;

    explicit Source(const QString &file)
    {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr)
            != SQLITE_OK) {
            const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_close(db);
            throw AppError(QStringLiteral("Cannot read %1: %2.").arg(file, reason));
        }
        QString problem;
        try {
            problem = LedgerCheck::Problem(db);
        } catch (const DatabaseError &error) {
            problem = error.text();
        }
        if (!problem.isEmpty()) {
            sqlite3_close(db);
            throw AppError(QStringLiteral("%1 is not a Tallywick database: %2.").arg(file, problem));
        }
    }
    ~Source() { sqlite3_close(db); }
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;
};

bool sameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Leaves the log mode, which writes the log's sales into the file and removes
// the -wal and -shm files, so that none is left to mix with the file put in its
// place. The engine refuses while any other connection has the file open.
void endLogMode(Connection &current)
{
    QString mode;
    try {
        SqliteStatement switchMode(current.handle(), "PRAGMA journal_mode=DELETE");
        if (switchMode.step())
            mode = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(switchMode.handle(), 0)));
    } catch (const DatabaseError &) {
    }
    if (mode != QLatin1String("delete"))
        throw AppError(QStringLiteral("%1 is in use by another program; close it and try again.").arg(current.location()));
}

// Writes the ledger to restore beside the database, for a rename in one step.
CheckedCopy copyBeside(const Source &source, const QString &databasePath)
{
    const QFileInfo database(databasePath);
    return CheckedCopy(source.db, database.absolutePath(), QStringLiteral(".") + database.fileName(),
                       CheckedCopy::Expect::Ledger);
}

Outcome replace(const Source &source, const QString &databasePath, const BackupSettings &settings,
                const QDateTime &now)
{
    const DatabaseLock lock = [&] {
        try {
            return DatabaseLock::ForRestore(databasePath);
        } catch (const DatabaseError &error) {
            throw AppError(QStringLiteral("Cannot lock %1 against Tallywick: %2.").arg(databasePath, error.text()));
        }
    }();
    if (!lock.isHeld())
        throw AppError(QStringLiteral("%1 is open in Tallywick; close Tallywick first.").arg(databasePath));
    LedgerBackup::PrepareFolder(settings.folder);
    const BackupFolder kept(settings.folder, databasePath, BackupFolder::Kind::BeforeRestore);

    std::optional<Connection> current;
    std::optional<CheckedCopy> safety;
    try {
        current.emplace(databasePath, Connection::Mode::Existing);
        const ReadTransaction oneMoment(current->handle());
        safety.emplace(current->handle(), settings.folder, kept.fileName(now, 1), CheckedCopy::Expect::AsIs);
    } catch (const DatabaseError &error) {
        throw AppError(QStringLiteral("Cannot read the database %1 (%2); move it out of the way and restore again.")
                           .arg(databasePath, error.text()));
    }
    CheckedCopy restored = copyBeside(source, databasePath);
    restored.setPermissions(QFileInfo(databasePath).permissions());
    endLogMode(*current);
    const QString keptAs = safety->placeUnderFreeName([&](int sequence) { return kept.fileName(now, sequence); });
    try {
        restored.placeOver(databasePath);
    } catch (...) {
        safety->discard();
        throw;
    }
    kept.keepNewest(BackupSettings::kKeepBeforeRestore);
    return {keptAs};
}

// With no database yet, there is nothing to keep and nobody has it open.
Outcome putInPlace(const Source &source, const QString &databasePath)
{
    CheckedCopy restored = copyBeside(source, databasePath);
    restored.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                            | QFileDevice::ReadOther);
    if (!restored.placeAsNew(databasePath))
        throw AppError(QStringLiteral("%1 appeared while restoring; nothing was replaced.").arg(databasePath));
    return {};
}
} // namespace

Outcome Run(const QString &file, const QString &databasePath, const BackupSettings &settings, const QDateTime &now)
{
    if (!QFileInfo(file).isFile())
        throw AppError(QStringLiteral("No file at %1.").arg(file));
    if (sameFile(file, databasePath))
        throw AppError(QStringLiteral("%1 is the database itself.").arg(file));
    // Checked before anything else is touched.
    const Source source(file);
    const bool exists = QFileInfo::exists(databasePath);
    for (const char *companion : kLogCompanions)
        if (!exists && QFileInfo::exists(databasePath + QLatin1String(companion)))
            throw AppError(QStringLiteral("%1 is missing but its %2 file is there; move that out of the way first.")
                               .arg(databasePath, databasePath + QLatin1String(companion)));
    return exists ? replace(source, databasePath, settings, now) : putInPlace(source, databasePath);
}
} // namespace LedgerRestore
