/*
 * TransferLink holds, under one mutex, the state that both threads of a transfer touch: the abort
 * flag, the libcurl multi handle that abort() wakes, and the path of the part file the worker
 * created. Calls to the UI thread are queued lambdas that hold a shared_ptr to the link, so the
 * link outlives a worker that stops waiting. callInUi blocks on the condition variable until its
 * lambda reports completion or abort() wakes it.
 */
#include "update/TransferLink.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <curl/curl.h>

#include <cerrno>
#include <fcntl.h>

namespace {

QString randomTag()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 8; ++i)
        tag += QChar(kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)]);
    return tag;
}

} // namespace

bool TransferLink::callInUi(QObject *context, std::function<void()> call)
{
    // The flag lives on the heap and is shared with the lambda. After an abort the worker returns
    // and its stack is gone, while the queued lambda may still run and set the flag.
    auto finished = std::make_shared<bool>(false);
    {
        std::lock_guard lock(m_mutex);
        if (m_aborted)
            return false;
    }
    QMetaObject::invokeMethod(
        context,
        [self = shared_from_this(), finished, call = std::move(call)] {
            if (!self->aborted())
                call();
            // The flag is set under the mutex so the waiter cannot test it and fall asleep between
            // the write and the notify.
            std::lock_guard lock(self->m_mutex);
            *finished = true;
            self->m_wake.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return *finished || m_aborted; });
    // True only when the call finished with no abort in between. An abort that lands while the
    // waiter wakes returns false even if the call has already run.
    return !m_aborted;
}

void TransferLink::postToUi(QObject *context, std::function<void()> call)
{
    QMetaObject::invokeMethod(
        context,
        [self = shared_from_this(), call = std::move(call)] {
            if (!self->aborted())
                call();
        },
        Qt::QueuedConnection);
}

void TransferLink::abort()
{
    std::lock_guard lock(m_mutex);
    m_aborted = true;
    // Wakes curl_multi_poll so the worker notices the abort without waiting out its timeout.
    // setMulti takes the same lock, so the handle cannot be freed meanwhile.
    if (m_multi)
        curl_multi_wakeup(m_multi);
    if (!m_partFile.isEmpty())
        QFile::remove(m_partFile);
    m_partFile.clear();
    m_wake.notify_all();
}

bool TransferLink::aborted() const
{
    std::lock_guard lock(m_mutex);
    return m_aborted;
}

void TransferLink::setMulti(CURLM *multi)
{
    std::lock_guard lock(m_mutex);
    m_multi = multi;
}

int TransferLink::createPartFile(const QString &outputFileName, QString &path)
{
    std::lock_guard lock(m_mutex);
    if (m_aborted)
        return -ECANCELED;
    const QFileInfo output(outputFileName);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = output.absolutePath() + u'/' + output.fileName() + u'.' + randomTag() + ".part";
        // O_EXCL makes the name this transfer's alone, O_NOFOLLOW refuses a symbolic link placed
        // at that path, and mode 0600 keeps the file private to the user.
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            m_partFile = path = candidate;
            return fd;
        }
        // Only a name clash is retried. After 16 clashes the call gives up with -EEXIST.
        if (errno != EEXIST)
            return -errno;
    }
    return -EEXIST;
}

void TransferLink::dropPartFile()
{
    std::lock_guard lock(m_mutex);
    if (!m_partFile.isEmpty())
        QFile::remove(m_partFile);
    m_partFile.clear();
}

QString TransferLink::takePartFile()
{
    std::lock_guard lock(m_mutex);
    // Clearing the path hands ownership over: a later abort() or dropPartFile() no longer removes
    // the file.
    return std::exchange(m_partFile, QString());
}

void TransferLink::markWorkerDone()
{
    std::lock_guard lock(m_mutex);
    m_workerDone = true;
}

bool TransferLink::workerDone() const
{
    std::lock_guard lock(m_mutex);
    return m_workerDone;
}
