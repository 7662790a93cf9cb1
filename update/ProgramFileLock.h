// A shared flock on the program's own file for as long as it runs: the
// replacement program waits until no running copy holds one. Its descriptor
// is close-on-exec, so a browser or viewer the program opens never inherits
// it and never keeps an upgrade waiting after the program has closed.
#pragma once
#include <QString>

namespace ProgramFileLock {

// Takes the lock on `program`; waits up to two seconds while an upgrade
// holds the file, then runs without it.
void Hold(const QString &program);

} // namespace ProgramFileLock
