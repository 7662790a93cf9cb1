// The backups the program makes by itself, when it starts and when it closes,
// if the newest one is as old as the interval. Each is made on a worker thread
// with a connection of its own (the ledger's log lets it read while the window
// writes), so the window never waits for one; a failure is told once a run.
#pragma once
#include "backup/BackupSettings.h"

#include <QObject>
#include <atomic>

class QThread;

class AutomaticBackup : public QObject {
    Q_OBJECT
public:
    AutomaticBackup(const QString &databasePath, const BackupSettings &settings, QObject *parent = nullptr);
    // Waits for a backup under way.
    ~AutomaticBackup() override;

    // Starts the worker when a backup is due and none is under way. With the
    // database on a server, or automatic backups off, does nothing.
    void startIfDue();
    bool isRunning() const { return m_worker != nullptr; }
    // How far the backup under way has come, 0 to 1000.
    int progress() const { return m_progress; }

signals:
    // The worker has ended (with a backup made, none due, or a failure).
    void finished();
    // The first failure of the run, in the message box's wording; later ones
    // are not told again.
    void failed(const QString &text);

private:
    void workerEnded(const QString &failure);

    const QString m_databasePath;
    const BackupSettings m_settings;
    QThread *m_worker = nullptr;
    std::atomic<int> m_progress{0};
    bool m_failureTold = false;
};
