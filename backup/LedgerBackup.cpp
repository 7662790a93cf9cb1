/*
 * Decides whether an automatic backup is due from the newest backup's time, and makes one. Making
 * creates the folder if needed and takes a checked copy under one read transaction. The copy is
 * renamed to the first free name for the moment, and the older backups beyond the kept number are
 * then removed.
 */
#include "backup/LedgerBackup.h"

#include "backup/BackupError.h"
#include "backup/BackupFolder.h"
#include "backup/CheckedCopy.h"
#include "backup/ReadTransaction.h"
#include "store/Connection.h"
#include "store/DatabaseError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace LedgerBackup {

bool Due(const QString &databasePath, const BackupSettings &settings, const QDateTime &now)
{
    if (!settings.automatic())
        return false;
    const QDateTime newest = BackupFolder(settings.folder, databasePath, BackupFolder::Kind::Backup).newest();
    // A newest backup dated after now also makes one due. With 1.5 hours the limit is 5400
    // seconds, so a backup 5399 seconds old is not yet due.
    return !newest.isValid() || newest > now || newest.secsTo(now) >= qint64(settings.intervalHours * 3600);
}

void PrepareFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return;
    if (info.exists())
        throw BackupError(BackupError::Step::Folder, folder, QStringLiteral("a file of that name is in the way"));
    // EEXIST counts as success, since the folder may have appeared between the check above and
    // mkdir.
    if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0 && errno != EEXIST)
        throw BackupError(BackupError::Step::Folder, folder, QString::fromLocal8Bit(std::strerror(errno)));
}

QString Make(const QString &databasePath, const BackupSettings &settings, const QDateTime &now,
             std::atomic<int> *permille)
{
    PrepareFolder(settings.folder);
    const BackupFolder backups(settings.folder, databasePath, BackupFolder::Kind::Backup);
    std::unique_ptr<CheckedCopy> copy;
    try {
        const Connection source(databasePath, Connection::Mode::Existing);
        // The transaction spans the whole copy so every page is of one moment; it and the
        // connection end at the closing brace, before the rename.
        const ReadTransaction oneMoment(source.handle());
        copy = std::make_unique<CheckedCopy>(source.handle(), settings.folder, backups.fileName(now, 1),
                                             CheckedCopy::Expect::Ledger, permille);
    } catch (const DatabaseError &error) {
        throw BackupError(BackupError::Step::Read, databasePath, error.text());
    }
    const QString path = copy->placeUnderFreeName([&](int sequence) { return backups.fileName(now, sequence); });
    // Rotation comes after placing, so the new copy counts among the kept ones.
    backups.keepNewest(settings.keep);
    return path;
}

} // namespace LedgerBackup
