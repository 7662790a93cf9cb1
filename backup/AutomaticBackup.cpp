/*
 * Runs the automatic backup on a worker thread and reports its end back on the object's own
 * thread. startIfDue copies the path, settings and current time into the worker, which checks
 * whether a backup is due and makes it. The worker writes its progress into an atomic and any
 * failure text into a shared string. workerEnded then frees the thread and raises the signals.
 */
#include "backup/AutomaticBackup.h"

#include "backup/BackupError.h"
#include "backup/LedgerBackup.h"
#include "platform/Clock.h"
#include "store/DatabaseLocation.h"

#include <QThread>
#include <memory>

AutomaticBackup::AutomaticBackup(const QString &databasePath, const BackupSettings &settings, QObject *parent)
    : QObject(parent), m_databasePath(databasePath), m_settings(settings)
{
}

AutomaticBackup::~AutomaticBackup()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void AutomaticBackup::startIfDue()
{
    // A server's database is backed up with the server's own tools.
    if (m_worker || !m_settings.automatic() || DatabaseLocation::IsServer(m_databasePath))
        return;
    // Reset before the worker starts, so progress() never shows the last run's value.
    m_progress = 0;
    auto failure = std::make_shared<QString>();
    // The worker touches only its copies, the shared failure string and the atomic progress. The
    // destructor waits for it, so the pointer to m_progress stays valid.
    m_worker = QThread::create([path = m_databasePath, settings = m_settings, now = Clock::Now(), failure,
                                progress = &m_progress] {
        try {
            if (LedgerBackup::Due(path, settings, now))
                LedgerBackup::Make(path, settings, now, progress);
        } catch (const BackupError &error) {
            *failure = error.windowText();
        } catch (const std::exception &error) {
            *failure = BackupError(BackupError::Step::Write, settings.folder, QString::fromUtf8(error.what()))
                           .windowText();
        }
    });
    // Queued to this thread: the worker's end is taken in here.
    connect(m_worker, &QThread::finished, this, [this, failure] { workerEnded(*failure); });
    // Low priority keeps the copy from competing with the window's own work.
    m_worker->start(QThread::LowPriority);
}

void AutomaticBackup::workerEnded(const QString &failure)
{
    // finished is emitted from the worker before its thread has fully returned. Waiting first
    // makes the delete safe.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    // m_failureTold never resets for this object, so only its first failure raises failed.
    if (!failure.isEmpty() && !m_failureTold) {
        m_failureTold = true;
        emit failed(failure);
    }
    emit finished();
}
