// The replacement program's waits: for the run lock, and for the program to
// end (an exclusive flock on its file succeeds once no running copy holds
// its shared one). Both try every 100 ms up to one deadline.
#pragma once
#include <chrono>
#include <string>

namespace Waiting {

using Clock = std::chrono::steady_clock;

inline constexpr std::chrono::milliseconds kInterval{100};
inline constexpr std::chrono::seconds kLimit{120};

// Now plus the limit; TALLYWICK_REPLACER_WAIT_MS shortens it for tests.
Clock::time_point Deadline();

// The run lock of the program's folder, held exclusively on a close-on-exec
// descriptor: the one the program handed over when it is that lock, else
// taken here. -1 when it could not be had by the deadline.
int TakeRunLock(const std::string &folder, Clock::time_point deadline);

// True once the program's file can be locked exclusively; the lock is let
// go at once, so a copy started later does not wait for it.
bool UntilProgramEnded(const std::string &program, Clock::time_point deadline, std::string &error);

} // namespace Waiting
