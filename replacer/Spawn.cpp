/*
 * Starts a child through posix_spawn, never a shell. SpawnSettings owns the file actions and
 * attributes, and Start fills them in step by step, skipping later steps once one has failed; it
 * then spawns and returns either the child's id or -1 with the error number. A run lock, when
 * given, reaches the child as descriptor 3 with close-on-exec cleared. Every descriptor above the
 * lock's place is closed, or from 3 up when there is no lock.
 */
#include "replacer/Spawn.h"

#include "replacer/ReplacerArguments.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

namespace Spawn {
namespace {

// Frees the spawn settings however Start() leaves.
struct SpawnSettings {
    SpawnSettings()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

} // namespace

pid_t Start(const std::vector<std::string> &argv, const Options &options, int &error)
{
    std::vector<char *> arguments;
    for (const std::string &argument : argv)
        arguments.push_back(const_cast<char *>(argument.c_str()));
    arguments.push_back(nullptr);

    SpawnSettings settings;
    int lockCopy = -1;
    int firstClosed = ReplacerArguments::kRunLockDescriptor;
    int rc = posix_spawn_file_actions_addopen(&settings.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (rc == 0 && options.runLock >= 0) {
        // A copy above the lock's place in the child, so that the copy to it
        // is a real one and clears close-on-exec.
        lockCopy = fcntl(options.runLock, F_DUPFD_CLOEXEC, ReplacerArguments::kRunLockDescriptor + 1);
        // fcntl reports its failure through errno, while the spawn functions return their error
        // number directly.
        rc = lockCopy < 0 ? errno : posix_spawn_file_actions_adddup2(&settings.actions, lockCopy, ReplacerArguments::kRunLockDescriptor);
        // With the lock at 3, closing starts at 4 so that the lock survives into the child.
        firstClosed = ReplacerArguments::kRunLockDescriptor + 1;
    }
    if (rc == 0)
        rc = posix_spawn_file_actions_addclosefrom_np(&settings.actions, firstClosed);

    sigset_t signals;
    sigemptyset(&signals);
    // An empty mask unblocks every signal in the child, whatever the parent blocks.
    if (rc == 0)
        rc = posix_spawnattr_setsigmask(&settings.attributes, &signals);
    // The same set is reused after setsigmask has taken the empty one: it now lists the signals
    // reset to their default handlers, so a signal the parent ignores, such as SIGPIPE, is not
    // ignored in the child.
    for (const int signal : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2})
        sigaddset(&signals, signal);
    if (rc == 0)
        rc = posix_spawnattr_setsigdefault(&settings.attributes, &signals);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.detached)
        flags |= POSIX_SPAWN_SETSID;
    if (rc == 0)
        rc = posix_spawnattr_setflags(&settings.attributes, flags);

    pid_t child = -1;
    if (rc == 0)
        rc = posix_spawn(&child, arguments[0], &settings.actions, &settings.attributes, arguments.data(), environ);
    // The extra copy is closed whether or not the spawn succeeded; the child has its own
    // descriptor 3 by then.
    if (lockCopy >= 0)
        close(lockCopy);
    if (rc != 0) {
        error = rc;
        return -1;
    }
    return child;
}

} // namespace Spawn
