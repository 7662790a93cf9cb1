#include "backup/CheckedCopy.h"

#include "backup/BackupError.h"
#include "backup/LedgerCheck.h"
#include "store/DatabaseError.h"
#include "store/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// 16 MiB of 4 KiB pages a step: few steps, and a progress bar that moves.
constexpr int kPagesPerStep = 4096;
// The copying is most of the work; the check does the rest.
constexpr int kCopiedPermille = 850;
constexpr int kBusyPauseMs = 20;
const char *const kCompanions[] = {"-journal", "-wal", "-shm"};

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The engine's text, and the system's when the engine's stands for it ("disk I/O error").
QString engineReason(sqlite3 *db)
{
    const QString engine = QString::fromUtf8(sqlite3_errmsg(db));
    const int system = sqlite3_system_errno(db);
    return system == 0 ? engine : QStringLiteral("%1 (%2)").arg(engine, systemReason(system));
}

// A new name in a folder is on the disk once the folder itself is.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// 0, or the reason the file could not be renamed (EEXIST: the name is taken).
int renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    // A file system that cannot refuse to replace: look first.
    struct stat taken {};
    if (::lstat(to.constData(), &taken) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close(db); }
};
} // namespace

CheckedCopy::CheckedCopy(sqlite3 *source, const QString &folder, const QString &stem, Expect expect,
                         std::atomic<int> *permille)
    : m_folder(folder)
{
    QTemporaryFile file(QDir(folder).filePath(stem + QStringLiteral(".XXXXXX.partial")));
    file.setAutoRemove(false);
    if (!file.open())
        throw BackupError(BackupError::Step::Write, folder, file.errorString());
    m_path = file.fileName();
    file.close();
    try {
        write(source, expect, permille);
    } catch (...) {
        removeFiles();
        throw;
    }
}

CheckedCopy::~CheckedCopy()
{
    if (!m_placed)
        removeFiles();
}

void CheckedCopy::write(sqlite3 *source, Expect expect, std::atomic<int> *permille)
{
    Handle copy;
    if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &copy.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK)
        throw BackupError(BackupError::Step::Write, m_folder, engineReason(copy.db));
    sqlite3_backup *backup = sqlite3_backup_init(copy.db, "main", source, "main");
    if (!backup)
        throw BackupError(BackupError::Step::Write, m_folder, engineReason(copy.db));
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (rc != SQLITE_OK)
            QThread::msleep(kBusyPauseMs);
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        const int pages = sqlite3_backup_pagecount(backup);
        if (permille && pages > 0)
            *permille = int(qint64(pages - sqlite3_backup_remaining(backup)) * kCopiedPermille / pages);
    }
    // The engine keeps the reason of a failed step with the copy's connection.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw BackupError(BackupError::Step::Write, m_folder, engineReason(copy.db));
    try {
        // The pages came with the source's log mode: a copy is one file on its own.
        SqliteStatement(copy.db, "PRAGMA journal_mode=DELETE").step();
        const QString problem = expect == Expect::Ledger ? LedgerCheck::Problem(copy.db) : QString();
        if (!problem.isEmpty())
            throw BackupError(BackupError::Step::Check, m_folder, problem);
    } catch (const DatabaseError &error) {
        throw BackupError(BackupError::Step::Write, m_folder, error.text());
    }
    if (permille)
        *permille = 1000;
}

void CheckedCopy::setPermissions(QFileDevice::Permissions permissions)
{
    if (!QFile::setPermissions(m_path, permissions))
        throw BackupError(BackupError::Step::Write, m_folder, QStringLiteral("cannot set the file's permissions"));
}

QString CheckedCopy::placeUnderFreeName(const std::function<QString(int)> &nameFor)
{
    for (int sequence = 1;; ++sequence) {
        const QString target = QDir(m_folder).filePath(nameFor(sequence));
        if (placeAsNew(target))
            return target;
    }
}

bool CheckedCopy::placeAsNew(const QString &path)
{
    const int error = renameWithoutReplacing(QFile::encodeName(m_path), QFile::encodeName(path));
    if (error == EEXIST)
        return false;
    if (error != 0)
        throw BackupError(BackupError::Step::Write, QFileInfo(path).absolutePath(), systemReason(error));
    m_path = path;
    m_placed = true;
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

void CheckedCopy::placeOver(const QString &path)
{
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(path).constData()) != 0)
        throw BackupError(BackupError::Step::Write, path, systemReason(errno));
    m_path = path;
    m_placed = true;
    syncFolder(QFileInfo(path).absolutePath());
}

void CheckedCopy::discard()
{
    removeFiles();
    m_placed = false;
}

void CheckedCopy::removeFiles() const
{
    QFile::remove(m_path);
    for (const char *companion : kCompanions)
        QFile::remove(m_path + QLatin1String(companion));
}
