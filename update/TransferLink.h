// What a transfer's worker thread and the user-interface thread share: the
// abort flag, the calls the worker hands to the UI thread and waits for, and
// the part file an abort must remove.
#pragma once
#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

typedef void CURLM;

class TransferLink : public std::enable_shared_from_this<TransferLink> {
public:
    // Runs `call` on the thread of `context` and waits until it has run.
    // False, at once, when the transfer is or gets aborted: then `call` does
    // not run or its result no longer matters, so it must keep what it uses
    // alive by itself.
    bool callInUi(QObject *context, std::function<void()> call);
    // Queues `call` for the thread of `context`; it runs unless the transfer
    // has been aborted by then.
    void postToUi(QObject *context, std::function<void()> call);

    // From the UI thread: no further call runs, a waiting worker wakes, the
    // network wait is interrupted and the part file is removed.
    void abort();
    bool aborted() const;

    // The worker's network handle, so that abort() can interrupt its wait.
    void setMulti(CURLM *multi);

    // Creates the part file under the lock that abort() takes, so an abort
    // never misses one; returns its descriptor or -errno (-ECANCELED after an
    // abort).
    int createPartFile(const QString &outputFileName, QString &path);
    // The worker gives the part file up (a failed transfer): it is removed.
    void dropPartFile();
    // From the UI thread, for the outcome of a finished transfer: the part
    // file is the caller's from now on.
    QString takePartFile();

    // Set by the worker as its very last act.
    void markWorkerDone();
    bool workerDone() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_aborted = false;
    bool m_workerDone = false;
    CURLM *m_multi = nullptr;
    QString m_partFile;
};
