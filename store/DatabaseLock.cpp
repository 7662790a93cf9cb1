/*
 * Takes the flock that a DatabaseLock holds. A program polls for a shared lock until a restore's
 * exclusive one is released; a restore tries for the exclusive lock only once. Both go through
 * lockFile, and the descriptor it leaves open is the lock itself: a move hands it over, and
 * destruction closes it.
 */
#include "store/DatabaseLock.h"

#include "store/DatabaseError.h"
#include "store/DatabaseLocation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// A restore copies and checks two ledgers while it holds the file.
constexpr int kRestoreWaitMs = 30000;
constexpr int kPollMs = 50;

enum class Outcome { Locked, Busy, Failed };

// Locks the file now at `path`: a restore may replace it between the open and
// the lock, and a lock on the file it replaced would keep nobody out.
Outcome lockFile(const QByteArray &path, int openFlags, int operation, int &fd, int &error)
{
    for (;;) {
        fd = ::open(path.constData(), openFlags | O_CLOEXEC, 0644);
        error = errno;
        if (fd < 0)
            return Outcome::Failed;
        // LOCK_NB makes a held lock come back at once as EWOULDBLOCK, reported as Busy so the
        // caller decides whether to wait; any other errno is Failed.
        if (flock(fd, operation | LOCK_NB) != 0) {
            error = errno;
            const Outcome outcome = error == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
            ::close(fd);
            fd = -1;
            return outcome;
        }
        // The same device and inode mean the path still names the locked file. Otherwise the
        // descriptor is closed and the loop opens whatever file the path names now.
        struct stat held {}, named {};
        if (fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino)
            return Outcome::Locked;
        ::close(fd);
        fd = -1;
    }
}
} // namespace

DatabaseLock DatabaseLock::ForProgram(const QString &location)
{
    if (DatabaseLocation::IsServer(location))
        return {};
    const QByteArray path = QFile::encodeName(location);
    QElapsedTimer waited;
    waited.start();
    int fd = -1;
    int error = 0;
    // Failed also ends the loop, with fd at -1, so an empty lock is returned. At 50 ms between
    // tries, about 600 tries fit in the 30 s limit.
    while (lockFile(path, O_RDONLY | O_CREAT, LOCK_SH, fd, error) == Outcome::Busy) {
        if (waited.elapsed() > kRestoreWaitMs)
            throw DatabaseError(QStringLiteral("账本 %1 正在从备份恢复，请等恢复结束后再启动 Tallywick。").arg(location));
        QThread::msleep(kPollMs);
    }
    return DatabaseLock(fd);
}

DatabaseLock DatabaseLock::ForRestore(const QString &path)
{
    int fd = -1;
    int error = 0;
    // Busy is not an error here: fd stays -1, and the empty lock tells the caller that another
    // program holds the file.
    if (lockFile(QFile::encodeName(path), O_RDONLY, LOCK_EX, fd, error) == Outcome::Failed)
        throw DatabaseError(QString::fromLocal8Bit(std::strerror(error)));
    return DatabaseLock(fd);
}

DatabaseLock::DatabaseLock(DatabaseLock &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

DatabaseLock &DatabaseLock::operator=(DatabaseLock &&other) noexcept
{
    // Moving onto itself is skipped; otherwise the held descriptor would be closed and then kept.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

DatabaseLock::~DatabaseLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
