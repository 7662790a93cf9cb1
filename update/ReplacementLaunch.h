// The replacement program carried inside this program: written into a fresh
// folder that only this user can enter, checked, and started detached.
#pragma once
#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace ReplacementLaunch {

// The replacement program's file as it was built with this program.
QByteArray Image();

struct Written {
    QString folder;
    QString path;  // the replacement program in `folder`
    int error = 0; // the system's error number when it could not be written
};

// Into a new "tallywick-replacer.XXXXXX" (mkdtemp: 0700, a name nobody can
// take first) under `runtimeFolder`, or into ".tallywick-replacer.XXXXXX" in
// the program's folder when the runtime folder's file system does not run
// programs. The written file is read back and compared.
Written Write(const QByteArray &image, const QString &runtimeFolder, const QString &programFolder);
void Remove(const Written &written);

// Starts argv[0] with this argument vector in a session of its own, handing
// it the run lock. The child's id, or -1 with `error` set.
pid_t StartDetached(const std::vector<std::string> &argv, int runLock, int &error);
using Launcher = std::function<decltype(StartDetached)>;

} // namespace ReplacementLaunch
