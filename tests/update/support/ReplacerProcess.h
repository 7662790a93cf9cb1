// Runs the real replacement program as the program starts it: the argument
// vector, the run lock handed over, in a session of its own.
#pragma once
#include "tests/update/support/StandInInstall.h"

#include "replacer/ReplacerArguments.h"

#include <sys/types.h>

namespace ReplacerProcess {

// The built replacement program.
QString Path();

// What the program would ask of it for this installation.
ReplacementRequest RequestFor(const StandInInstall &install, InstallMethod method = InstallMethod::SelfUpgrade);

// Takes the installation's run lock, starts the replacement program with it
// and lets go of this process's copy. -1 when it could not be started.
pid_t Start(const StandInInstall &install, const ReplacementRequest &request);

// Its exit status (or that of the program it became) once it has ended;
// -1 when it is still running after `milliseconds`.
int Wait(pid_t process, int milliseconds = 30000);

} // namespace ReplacerProcess
