#include "update/BodySink.h"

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
    if (size > m_limit - m_size)
        return Write::TooLarge;
    if (m_fd < 0) {
        m_memory.append(data, size);
        m_size += size;
        return Write::Done;
    }
    for (qint64 written = 0; written < size;) {
        const ssize_t n = ::write(m_fd, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = n < 0 ? errno : ENOSPC;
            return Write::Failed;
        }
        written += n;
        m_size += n;
    }
    return Write::Done;
}

bool BodySink::finishFile(std::optional<qint64> modified)
{
    if (m_fd < 0)
        return true;
    bool ok = true;
    if (modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(*modified), 0}};
        ok = ::futimens(m_fd, times) == 0;
    }
    if (!ok)
        m_error = errno;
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
