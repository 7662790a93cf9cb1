/*
 * Runs the three file-backup actions of the command line. Each one refuses a ledger given as a
 * server address, then passes the database path and the backup settings loaded for it to the
 * backup, folder or restore code. It prints the outcome one line at a time on standard output.
 * Each action returns an empty note except the listing when no backup is found; runAction prints a
 * non-empty note on standard error and still exits with success.
 */
#include "app/BackupCommand.h"

#include "backup/BackupFolder.h"
#include "backup/BackupSettings.h"
#include "backup/LedgerBackup.h"
#include "backup/LedgerRestore.h"
#include "platform/Clock.h"
#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/DatabaseLocation.h"
#include "store/SqliteStatement.h"

#include <QFileInfo>
#include <QLocale>
#include <cstdio>

namespace BackupCommand {
namespace {
// These names are both the option names and the text after "--" in the refusal message of
// refuseServer.
const QString kBackup = QStringLiteral("backup");
const QString kList = QStringLiteral("list-backups");
const QString kRestore = QStringLiteral("restore");

// The address is not repeated: it may carry a password.
void refuseServer(const QString &databasePath, const QString &option)
{
    if (DatabaseLocation::IsServer(databasePath))
        throw AppError(QStringLiteral("--%1: this ledger is on a PostgreSQL server, and Tallywick makes no file "
                                      "backups of it. Use the server's own tools: pg_dump to back it up, "
                                      "pg_restore or psql to restore it.")
                           .arg(option));
}

// Writes the text and one newline, in the local 8-bit encoding, straight to standard output
// through stdio.
void printLine(const QString &text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Opens a backup as an existing database and counts the rows of its data table. Any DatabaseError
// gives "unreadable" instead, so one bad backup does not stop the listing.
QString saleCount(const QString &path)
{
    try {
        const Connection backup(path, Connection::Mode::Existing);
        SqliteStatement count(backup.handle(), "SELECT count(*) FROM data");
        count.step();
        return QStringLiteral("%1 sales").arg(sqlite3_column_int64(count.handle(), 0));
    } catch (const DatabaseError &) {
        return QStringLiteral("unreadable");
    }
}

QString backup(const QCommandLineParser &, const QString &databasePath)
{
    refuseServer(databasePath, kBackup);
    // Opening a missing file would make an empty database of it.
    if (!QFileInfo(databasePath).isFile())
        throw AppError(QStringLiteral("No database file at %1.").arg(databasePath));
    // Make runs at the current clock time and returns the text printed here, which the option's
    // help describes as the new backup's path.
    printLine(LedgerBackup::Make(databasePath, BackupSettings::Load(databasePath), Clock::Now()));
    return {};
}

QString list(const QCommandLineParser &, const QString &databasePath)
{
    refuseServer(databasePath, kList);
    const BackupSettings settings = BackupSettings::Load(databasePath);
    const QList<BackupFolder::Entry> backups =
        BackupFolder(settings.folder, databasePath, BackupFolder::Kind::Backup).list();
    // An empty folder is not a failure: the message goes back as a note, which is printed on
    // standard error, and the exit code is still success.
    if (backups.isEmpty())
        return QStringLiteral("No backups of %1 in %2.").arg(databasePath, settings.folder);
    // Each backup gets one line: the time it was made; its size right-aligned in 9 characters, in
    // 1024-based units with one decimal (1572864 bytes gives "   1.5 MB"); the sale count
    // right-aligned in 14; then the path.
    for (const BackupFolder::Entry &entry : backups)
        printLine(QStringLiteral("%1  %2  %3  %4")
                      .arg(entry.made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                      .arg(QLocale::c().formattedDataSize(entry.size, 1, QLocale::DataSizeTraditionalFormat), 9)
                      .arg(saleCount(entry.path), 14)
                      .arg(entry.path));
    return {};
}

QString restore(const QCommandLineParser &line, const QString &databasePath)
{
    refuseServer(databasePath, kRestore);
    const QString file = line.value(kRestore);
    const LedgerRestore::Outcome outcome =
        LedgerRestore::Run(file, databasePath, BackupSettings::Load(databasePath), Clock::Now());
    // keptAs is empty when Run kept no replaced database, and the message then leaves that part
    // out.
    printLine(outcome.keptAs.isEmpty()
                  ? QStringLiteral("%1 restored to %2.").arg(file, databasePath)
                  : QStringLiteral("%1 restored to %2; the database it replaced is kept as %3.")
                        .arg(file, databasePath, outcome.keptAs));
    return {};
}
} // namespace

CommandLineAction BackupAction()
{
    return {QCommandLineOption(kBackup, QStringLiteral("Make a backup of the database now, into the backup folder, "
                                                       "print its path, then exit.")),
            {},
            &backup};
}

CommandLineAction ListAction()
{
    return {QCommandLineOption(kList, QStringLiteral("List the database's backups, newest first, with date, size "
                                                     "and sale count, then exit.")),
            {},
            &list};
}

CommandLineAction RestoreAction()
{
    return {QCommandLineOption(kRestore,
                               QStringLiteral("Put the backup <file> in place of the database, keeping the database "
                                              "it replaces in the backup folder, then exit. Refused while Tallywick "
                                              "has the database open."),
                               QStringLiteral("file")),
            {},
            &restore};
}
} // namespace BackupCommand
