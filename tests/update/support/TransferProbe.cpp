#include "tests/update/support/TransferProbe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// A proxy named in the developer's environment must not carry the tests'
// requests to 127.0.0.1 elsewhere: the proxy tests name their own.
const bool kProxyEnvironmentCleared = [] {
    for (const char *name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        qunsetenv(name);
    return true;
}();

} // namespace

TransferProbe::TransferProbe(TupCustomHTTP &client) : m_client(client)
{
    client.OnTransferHeaders = [this](const TransferHeaders &received, bool &) { headers = received; };
    client.OnTransferProgress = [this](const TransferProgress &figures) {
        progress.push_back(figures);
        if (onProgress)
            onProgress();
    };
    client.OnTransferPasswordRequest = [this](const QString &realm, bool &tryAgain) {
        realms << realm;
        if (onPassword)
            onPassword(realm, tryAgain);
    };
    client.OnTransferDone = [this](const TransferResult &received) {
        result = received;
        ended("done");
        if (onDone)
            onDone();
    };
    client.OnTransferIncomplete = [this](const TransferResult &received) {
        result = received;
        ended("incomplete");
    };
    client.OnTransferNoConnection = [this] { ended("no connection"); };
    client.OnTransferError = [this](int code, const QByteArray &body) {
        status = code;
        errorBody = body;
        ended("error");
    };
    client.OnTransferSkipped = [this] { ended("skipped"); };
    client.OnTransferLocalError = [this](int error, const QString &) {
        localError = error;
        ended("local error");
    };
}

void TransferProbe::ended(const QString &name)
{
    outcome = name;
    ++outcomes;
    if (m_waiting)
        m_waiting->quit();
}

bool TransferProbe::run(const QString &url, const QString &outputFile, bool useCache)
{
    if (!m_client.StartTransfer(url, outputFile, useCache))
        return false;
    return waitForOutcome();
}

bool TransferProbe::waitForOutcome(int milliseconds)
{
    // An event loop that sleeps between events: a busy wait would take the
    // processor from the transfer it waits for.
    const int before = outcomes;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(milliseconds);
    m_waiting = &loop;
    if (outcomes == before)
        loop.exec();
    m_waiting = nullptr;
    return outcomes > before;
}

void TransferProbe::idle(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}
