/*
 * Takes a shared, non-blocking flock on the program's own file and leaves the descriptor open for
 * the process's lifetime.
 */
#include "update/ProgramFileLock.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ProgramFileLock {

void Hold(const QString &program)
{
    constexpr int kTries = 20;
    const int fd = ::open(QFile::encodeName(program).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Twenty tries, 100 ms apart. Any error other than contention or interruption gives up at
    // once.
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (flock(fd, LOCK_SH | LOCK_NB) == 0)
            return; // kept open until the program ends
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        QThread::msleep(100);
    }
    ::close(fd);
}

} // namespace ProgramFileLock
