// Starting another program with an argument vector, never through a shell:
// the program's start of the replacement program and the replacement
// program's start of a setup program.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace Spawn {

struct Options {
    // In a session of its own, so that it outlives the program that started it.
    bool detached = false;
    // A descriptor the child gets as ReplacerArguments::kRunLockDescriptor; -1 for none.
    int runLock = -1;
};

// Starts argv[0] with stdin on /dev/null, no other descriptor than stdout,
// stderr and the run lock, and the common signals at their defaults. The
// child's id, or -1 with `error` set to the system's error number.
pid_t Start(const std::vector<std::string> &argv, const Options &options, int &error);

} // namespace Spawn
