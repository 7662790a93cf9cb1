/*
 * Runs one HTTP transfer at a time on a worker thread and reports its outcome on the UI thread.
 * StartTransfer copies the public settings into a TransferJob and creates a TransferLink shared
 * with the worker, which runs RunTransfer. The worker's hooks for headers, progress and passwords
 * reach the owner's handlers through the link's callInUi. The outcome is posted back to finish,
 * which calls the matching On handler. AbortTransfer moves the worker into m_retired without
 * waiting for it. Finished retired workers are joined at the next start, and every remaining one
 * at destruction.
 */
#include "update/TupCustomHTTP.h"

#include "update/TransferJob.h"
#include "update/TransferLink.h"

#include <QFile>

#include <curl/curl.h>

#include <cstring>

namespace {
// The smallest read buffer libcurl takes.
constexpr int kMinBufferSize = 1024;
} // namespace

// The owner's hooks as the worker calls them. Each call carries copies of
// what it needs, since an abort lets the worker leave before the call is done.
class TupCustomHTTP::Callbacks : public TransferCallbacks {
public:
    // Which hooks are set is recorded when the transfer starts; a hook assigned later is never
    // called for this transfer.
    Callbacks(TupCustomHTTP *owner, std::shared_ptr<TransferLink> link)
        : m_owner(owner),
          m_link(std::move(link)),
          m_headers(bool(owner->OnTransferHeaders)),
          m_progress(bool(owner->OnTransferProgress)),
          m_password(bool(owner->OnTransferPasswordRequest)),
          m_proxyPassword(bool(owner->OnProxyAuthenticationRequest))
    {
    }

    bool headers(const TransferHeaders &headers, bool &continueTransfer) override
    {
        // With no handler, the worker only learns whether to stop: false means the transfer was
        // aborted.
        if (!m_headers)
            return !m_link->aborted();
        // The answer lives in a shared_ptr owned jointly with the queued call, so the call still
        // has somewhere to write if the worker has already left after an abort.
        auto answer = std::make_shared<bool>(true);
        TupCustomHTTP *owner = m_owner;
        // A failed callInUi returns false and leaves continueTransfer unchanged.
        if (!m_link->callInUi(owner, [owner, answer, headers] { owner->OnTransferHeaders(headers, *answer); }))
            return false;
        continueTransfer = *answer;
        return true;
    }

    bool progress(const TransferProgress &progress) override
    {
        if (!m_progress)
            return !m_link->aborted();
        TupCustomHTTP *owner = m_owner;
        return m_link->callInUi(owner, [owner, progress] { owner->OnTransferProgress(progress); });
    }

    bool password(const QString &realm, bool &tryAgain, HttpCredentials &credentials) override
    {
        // tryAgain starts false, so with no handler or after an abort the request is not repeated.
        tryAgain = false;
        if (!m_password)
            return !m_link->aborted();
        auto answer = std::make_shared<std::pair<bool, HttpCredentials>>();
        TupCustomHTTP *owner = m_owner;
        const bool answered = m_link->callInUi(owner, [owner, answer, realm] {
            owner->OnTransferPasswordRequest(realm, answer->first);
            // The credentials are read after the handler returns, so values the handler put into
            // HTTPUsername and HTTPPassword are the ones sent on the retry.
            answer->second = {owner->HTTPUsername, owner->HTTPPassword};
        });
        if (!answered)
            return false;
        tryAgain = answer->first;
        credentials = answer->second;
        return true;
    }

    bool proxyPassword(bool &tryAgain, HttpCredentials &credentials) override
    {
        tryAgain = false;
        if (!m_proxyPassword)
            return !m_link->aborted();
        // The proxy handler gets the incoming credentials as starting values and edits them in
        // place.
        auto answer = std::make_shared<std::pair<bool, HttpCredentials>>(false, credentials);
        TupCustomHTTP *owner = m_owner;
        const bool answered = m_link->callInUi(owner, [owner, answer] {
            owner->OnProxyAuthenticationRequest(answer->second.userName, answer->second.password, answer->first);
        });
        if (!answered)
            return false;
        tryAgain = answer->first;
        credentials = answer->second;
        return true;
    }

private:
    TupCustomHTTP *const m_owner;
    const std::shared_ptr<TransferLink> m_link;
    const bool m_headers, m_progress, m_password, m_proxyPassword;
};

TupCustomHTTP::TupCustomHTTP(QObject *parent) : QObject(parent)
{
    // libcurl's global set-up is not thread-safe: done once, here on the UI thread.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(curlReady);
}

TupCustomHTTP::~TupCustomHTTP()
{
    // The current worker is aborted and moved to m_retired, so the loop below waits for every
    // worker before the object its callbacks point to is gone.
    AbortTransfer();
    for (auto &[link, worker] : m_retired)
        worker.join();
}

bool TupCustomHTTP::busy() const { return m_link != nullptr; }

bool TupCustomHTTP::StartTransfer(const QString &url, const QString &outputFileName, bool useCache)
{
    // Only one transfer runs at a time: while m_link is set, another start is refused with false.
    if (busy())
        return false;
    // Joins the previous worker if it is still joinable, and joins and drops any retired workers
    // that have marked themselves done.
    retireWorker();
    m_url = url;
    m_outputFileName = outputFileName;

    TransferJob job;
    job.url = url.contains(QLatin1String("://")) ? url : QStringLiteral("http://") + url;
    job.outputFileName = outputFileName;
    job.useCache = useCache;
    job.credentials = {HTTPUsername, HTTPPassword};
    job.proxy = Proxy;
    job.timeouts = Timeouts;
    // A TransferBufferSize of 0 becomes 1024, and one above CURL_MAX_READ_SIZE is capped at that
    // limit.
    job.bufferSize = std::clamp(TransferBufferSize, kMinBufferSize, int(CURL_MAX_READ_SIZE));
    job.allowPlainHttp = AllowPlainHttp;
    job.caFile = CAFile;

    m_link = std::make_shared<TransferLink>();
    auto callbacks = std::make_unique<Callbacks>(this, m_link);
    // The worker owns the job and the callbacks and shares the link. The outcome is posted even
    // after an abort; finish drops it because the link no longer matches.
    m_worker = std::thread([this, job = std::move(job), link = m_link, callbacks = std::move(callbacks)] {
        TransferOutcome outcome = RunTransfer(job, *link, *callbacks);
        link->postToUi(this, [this, link, outcome]() mutable { finish(link, outcome); });
        // The worker marks itself done last, after posting, so retireWorker only joins a retired
        // worker once nothing is left for it to do.
        link->markWorkerDone();
    });
    return true;
}

void TupCustomHTTP::AbortTransfer()
{
    if (!m_link)
        return;
    // abort flags the link, so the worker's hooks return false; the thread is not waited for here.
    m_link->abort();
    m_retired.emplace_back(std::move(m_link), std::move(m_worker));
    m_link.reset();
}

void TupCustomHTTP::retireWorker()
{
    if (m_worker.joinable())
        m_worker.join();
    std::erase_if(m_retired, [](auto &retired) {
        if (!retired.first->workerDone())
            return false;
        retired.second.join();
        return true;
    });
}

void TupCustomHTTP::finish(const std::shared_ptr<TransferLink> &link, TransferOutcome &outcome)
{
    // Outcomes from aborted transfers arrive with a link that is no longer current and are
    // dropped.
    if (link != m_link)
        return;
    m_link.reset();
    // The worker's last act was to hand over this outcome.
    m_worker.join();
    TransferResult &result = outcome.result;
    switch (outcome.kind) {
    case TransferOutcome::Done:
        // The downloaded part file is handed to OnTransferDone. Without that handler, the file is
        // deleted.
        result.partFile = link->takePartFile();
        if (OnTransferDone)
            OnTransferDone(result);
        else if (!result.partFile.isEmpty())
            QFile::remove(result.partFile);
        break;
    case TransferOutcome::Incomplete:
        if (OnTransferIncomplete)
            OnTransferIncomplete(result);
        break;
    case TransferOutcome::NoConnection:
        if (OnTransferNoConnection)
            OnTransferNoConnection();
        break;
    case TransferOutcome::Error:
        if (OnTransferError)
            OnTransferError(outcome.status, outcome.errorBody);
        break;
    case TransferOutcome::Skipped:
        if (OnTransferSkipped)
            OnTransferSkipped();
        break;
    case TransferOutcome::LocalError:
        // The worker's error code is passed on together with its strerror text, decoded from the
        // local 8-bit encoding.
        if (OnTransferLocalError)
            OnTransferLocalError(outcome.error, QString::fromLocal8Bit(std::strerror(outcome.error)));
        break;
    }
}
