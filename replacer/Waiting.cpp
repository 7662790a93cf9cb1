/*
 * The replacement program's waits, built on non-blocking flock tried every kInterval until one
 * shared deadline. TakeRunLock reuses the descriptor handed over at 3 when it is this folder's
 * lock file, and otherwise opens and locks the file itself. UntilProgramEnded locks the program's
 * own file and lets go of it at once.
 */
#include "replacer/Waiting.h"

#include "replacer/ReplacerArguments.h"
#include "replacer/UpgradeFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Waiting {
namespace {

// Tries an exclusive flock until it is had or the deadline passes.
bool lockExclusively(int fd, Clock::time_point deadline)
{
    while (true) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        // EINTR retries like a held lock does; any other error, or a passed deadline, gives up.
        // The lock is tried at least once even when the deadline has already passed.
        if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kInterval);
    }
}

bool sameFile(int fd, const std::string &path)
{
    // The same device and inode show that descriptor 3 is really this folder's lock file, not some
    // other open file or a file put in its place.
    struct stat opened {}, named {};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

} // namespace

Clock::time_point Deadline()
{
    if (const char *limit = std::getenv("TALLYWICK_REPLACER_WAIT_MS"); limit && *limit)
        return Clock::now() + std::chrono::milliseconds(std::strtol(limit, nullptr, 10));
    return Clock::now() + kLimit;
}

int TakeRunLock(const std::string &folder, Clock::time_point deadline)
{
    const std::string path = folder + '/' + std::string(UpgradeFiles::kLockName);
    const int handed = ReplacerArguments::kRunLockDescriptor;
    // The program's descriptor holds the lock already: taking it again
    // through the same open file only confirms it.
    if (sameFile(handed, path) && flock(handed, LOCK_EX | LOCK_NB) == 0) {
        // Close-on-exec releases the lock when this process execs the restarted program, rather
        // than passing it on.
        fcntl(handed, F_SETFD, FD_CLOEXEC);
        return handed;
    }
    // O_NOFOLLOW refuses a symbolic link in the lock's place; the file is created when it is
    // missing.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    if (!lockExclusively(fd, deadline)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool UntilProgramEnded(const std::string &program, Clock::time_point deadline, std::string &error)
{
    // A read-only descriptor is enough for flock.
    const int fd = open(program.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + program + ": " + std::strerror(errno);
        return false;
    }
    const bool ended = lockExclusively(fd, deadline);
    if (!ended)
        error = program + " is still in use";
    close(fd);
    return ended;
}

} // namespace Waiting
