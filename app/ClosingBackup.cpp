/*
 * Starts a due backup as the program closes and blocks in a local event loop until the backup's
 * finished signal. A timer first fires after quietMs, and only then is the progress window made
 * and shown. From that point the window is refreshed every 100 ms from the backup's progress, and
 * it is freed when Run returns.
 */
#include "app/ClosingBackup.h"

#include "backup/AutomaticBackup.h"
#include "gridsvc/ExportProgressWindow.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

namespace ClosingBackup {
namespace {
const QString kMessage = QStringLiteral("正在备份账本，请稍候......");
constexpr int kProgressPollMs = 100;
} // namespace

void Run(AutomaticBackup &backup, int quietMs)
{
    backup.startIfDue();
    if (!backup.isRunning())
        return;
    QEventLoop loop;
    QObject::connect(&backup, &AutomaticBackup::finished, &loop, &QEventLoop::quit);
    std::unique_ptr<ExportProgressWindow> window;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!window) {
            window = std::make_unique<ExportProgressWindow>(1000, nullptr, kMessage);
            window->setObjectName(QStringLiteral("BackupProgress"));
            window->showNow();
            poll.setInterval(kProgressPollMs);
        }
        window->setPosition(backup.progress());
    });
    poll.start(quietMs);
    // Only the worker's end may leave: the window has nothing to close it with.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace ClosingBackup
