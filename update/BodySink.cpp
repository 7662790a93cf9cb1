/*
 * Keeps one running byte count against one limit for whichever target was chosen last, a memory
 * buffer or a file descriptor. toFile goes through toMemory, so each switch closes a previously
 * held descriptor and empties the buffer.
 */
#include "update/BodySink.h"

#include "replacer/PosixFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BodySink::~BodySink() { closeFile(); }

void BodySink::toMemory(qint64 limit)
{
    closeFile();
    m_memory.clear();
    m_limit = limit;
    m_size = 0;
}

void BodySink::toFile(int fd, qint64 limit)
{
    toMemory(limit);
    m_fd = fd;
}

BodySink::Write BodySink::write(const char *data, qint64 size)
{
    // Written as a subtraction so the check cannot overflow; with a limit of 1,048,576 and
    // 1,048,000 stored, a write of 1,000 exceeds the 576 left and is refused whole.
    if (size > m_limit - m_size)
        return Write::TooLarge;
    if (m_fd < 0) {
        m_memory.append(data, size);
        m_size += size;
        return Write::Done;
    }
    if (const int error = PosixFiles::WriteAll(m_fd, data, size_t(size))) {
        m_error = error;
        return Write::Failed;
    }
    m_size += size;
    return Write::Done;
}

bool BodySink::finishFile(std::optional<qint64> modified)
{
    if (m_fd < 0)
        return true;
    bool ok = true;
    if (modified) {
        // The access time is left as it is; only the modification time is set.
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(*modified), 0}};
        ok = ::futimens(m_fd, times) == 0;
    }
    if (!ok)
        m_error = errno;
    // A close error is recorded only when no earlier error was, so error() keeps the first
    // failure.
    if (::close(std::exchange(m_fd, -1)) != 0 && ok) {
        m_error = errno;
        ok = false;
    }
    return ok;
}

void BodySink::closeFile()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
}
