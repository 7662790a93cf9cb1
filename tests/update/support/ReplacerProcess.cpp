#include "tests/update/support/ReplacerProcess.h"

#include "update/ReplacementLaunch.h"
#include "update/UpgradeFolder.h"

#include <QFile>
#include <QThread>

#include <sys/wait.h>

namespace ReplacerProcess {

QString Path() { return QStringLiteral(REPLACER_PATH); }

ReplacementRequest RequestFor(const StandInInstall &install, InstallMethod method)
{
    ReplacementRequest request;
    request.program = QFile::encodeName(install.program()).toStdString();
    request.restartParams = "/afterupgrade";
    request.method = method;
    request.manifest = QFile::encodeName(install.manifest()).toStdString();
    request.workingFolder = QFile::encodeName(install.workingFolder()).toStdString();
    request.programArguments = {"--db", "shop.db"};
    return request;
}

pid_t Start(const StandInInstall &install, const ReplacementRequest &request)
{
    UpgradeFolder folder(install.folder());
    int error = 0;
    if (folder.TakeRunLock(error) != UpgradeFolder::Lock::Taken)
        return -1;
    return ReplacementLaunch::StartDetached(ReplacerArguments::Vector(QFile::encodeName(Path()).toStdString(), request),
                                            folder.runLock(), error);
}

int Wait(pid_t process, int milliseconds)
{
    for (int waited = 0; waited <= milliseconds; waited += 10) {
        int status = 0;
        if (waitpid(process, &status, WNOHANG) == process)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        QThread::msleep(10);
    }
    return -1;
}

} // namespace ReplacerProcess
