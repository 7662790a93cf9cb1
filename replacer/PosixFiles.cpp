/*
 * Low-level write and sync steps on plain descriptors: WriteAll loops until every byte is written,
 * and SyncFolder flushes a folder's entries after renames.
 */
#include "replacer/PosixFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace PosixFiles {

int WriteAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A write that reports zero bytes counts as a full disk, which also stops the loop.
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        data += written;
        size -= size_t(written);
    }
    return 0;
}

void SyncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace PosixFiles
