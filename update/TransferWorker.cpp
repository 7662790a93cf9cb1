// The worker thread's side of a transfer: the requests of one download, with
// its redirects, password questions and the outcome they end in.
#include "update/CurlRequest.h"
#include "update/HttpDate.h"
#include "update/TransferJob.h"
#include "update/TransferLink.h"
#include "update/Url.h"

#include <QFile>

#include <curl/curl.h>

namespace {

// Redirects beyond ten are not followed. The 3xx reply then ends the transfer as an Error with its
// status.
constexpr int kMaxRedirects = 10;
// Both limits count across the whole transfer, not per request, and the password limit is shared
// by 401 and 407 questions.
constexpr int kMaxPasswordRetries = 10;

// Scheme, host and port as libcurl reads them, so that the host that gets
// the credentials is the host it connects to.
struct Origin {
    QByteArray scheme, host, port;
    bool operator==(const Origin &) const = default;
};

Origin originOf(const QString &url)
{
    Origin origin;
    CURLU *parsed = curl_url();
    // CURLU_NON_SUPPORT_SCHEME lets an address with any scheme parse. An address that does not
    // parse leaves every part empty.
    if (curl_url_set(parsed, CURLUPART_URL, url.toUtf8().constData(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        for (auto [part, out] : {std::pair{CURLUPART_SCHEME, &origin.scheme}, std::pair{CURLUPART_HOST, &origin.host},
                                 std::pair{CURLUPART_PORT, &origin.port}}) {
            char *text = nullptr;
            if (curl_url_get(parsed, part, &text, CURLU_DEFAULT_PORT) == CURLUE_OK) {
                *out = QByteArray(text).toLower();
                curl_free(text);
            }
        }
    }
    curl_url_cleanup(parsed);
    return origin;
}

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Never from https to plain http, and plain http only where it is allowed.
bool mayFollow(const Origin &from, const Origin &to, bool allowPlainHttp)
{
    // An empty host covers a redirect target that did not parse.
    if (to.host.isEmpty())
        return false;
    if (to.scheme == "https")
        return true;
    // So http to http needs allowPlainHttp, and https to http is refused even then.
    return to.scheme == "http" && allowPlainHttp && from.scheme != "https";
}

TransferOutcome outcome(TransferOutcome::Kind kind, int status = -1)
{
    TransferOutcome result;
    result.kind = kind;
    result.status = status;
    return result;
}

// A "file:" address, for an information file kept on disk or a share.
TransferOutcome readLocalFile(const UrlParts &parts)
{
    // A host other than an empty one or localhost would name another machine. It is answered as no
    // connection and not read.
    if (!parts.host.isEmpty() && parts.host.compare(u"localhost", Qt::CaseInsensitive) != 0)
        return outcome(TransferOutcome::NoConnection);
    QFile file(parts.path);
    if (!file.open(QIODevice::ReadOnly))
        return outcome(TransferOutcome::Error, 404);
    TransferOutcome result = outcome(TransferOutcome::Done, 200);
    // Reading one byte past the limit shows whether the file is larger than may be held in memory.
    // Such a file, or a read error, gives Incomplete with no body.
    result.result.body = file.read(BodySink::kMemoryLimit + 1);
    result.result.bytesRead = result.result.body.size();
    result.result.contentLength = file.size();
    if (result.result.bytesRead > BodySink::kMemoryLimit || file.error() != QFile::NoError) {
        result.kind = TransferOutcome::Incomplete;
        result.result.body.clear();
    }
    return result;
}

// A 200 reply is done only when libcurl succeeded and its end is proven:
// the announced length met, the chunked end, or the end of an HTTP/2 stream.
// A body ended by closing the connection may have been cut anywhere.
bool endIsProven(const RequestOutcome &reply, qint64 received)
{
    if (reply.curlCode != CURLE_OK || reply.stalled || reply.body != RequestOutcome::Body::Accepted)
        return false;
    const ContentLength length = reply.head.contentLength();
    // An announced length must match exactly. An Invalid length is treated like none, so the reply
    // needs a chunked or HTTP/2 end.
    if (length.kind == ContentLength::Known)
        return received == length.value;
    return reply.head.chunked() || reply.http2;
}

TransferOutcome finishOk(const RequestOutcome &reply, BodySink &sink, CurlRequest &request)
{
    // The outcome starts as Incomplete, so each early return below that keeps the kind reports the
    // transfer as unfinished.
    TransferOutcome result = outcome(TransferOutcome::Incomplete, 200);
    result.result.contentType = QString::fromLatin1(reply.head.value("content-type"));
    const ContentLength length = reply.head.contentLength();
    result.result.contentLength = length.kind == ContentLength::Known ? length.value : -1;
    result.result.bytesRead = sink.size();
    switch (reply.body) {
    case RequestOutcome::Body::Skipped:
        // Skipped returns a fresh outcome, without the type, length and byte count filled in
        // above.
        return outcome(TransferOutcome::Skipped, 200);
    case RequestOutcome::Body::LocalError:
        result.kind = TransferOutcome::LocalError;
        result.error = reply.localError;
        return result;
    default:
        break;
    }
    if (!endIsProven(reply, sink.size())) {
        // An unproven body kept in memory is still handed back with the Incomplete outcome. A body
        // written to a file is left for RunTransfer to drop.
        if (!sink.isFile())
            result.result.body = sink.takeMemory();
        return result;
    }
    const QByteArray modified = reply.head.value("last-modified");
    // Last-Modified is parsed only when it was sent, and finishFile gets it for the file's
    // modification time.
    result.result.lastModified = modified.isEmpty() ? std::nullopt : ParseHttpDate(modified);
    if (!sink.finishFile(result.result.lastModified)) {
        result.kind = TransferOutcome::LocalError;
        result.error = sink.error();
        return result;
    }
    if (!sink.isFile())
        result.result.body = sink.takeMemory();
    // Progress is reported once more, and only after the end is proven and the file is finished.
    request.reportProgress();
    result.kind = TransferOutcome::Done;
    return result;
}

// Owns the handles of one transfer and lets an abort interrupt their wait.
class CurlHandles {
public:
    explicit CurlHandles(TransferLink &link) : m_link(link), easy(curl_easy_init()), multi(curl_multi_init())
    {
        // The multi handle is registered so that abort() can wake it. The destructor unregisters
        // it before cleanup, under the link's lock, so abort() never touches a freed handle.
        m_link.setMulti(multi);
    }
    ~CurlHandles()
    {
        m_link.setMulti(nullptr);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
    }
    CurlHandles(const CurlHandles &) = delete;
    CurlHandles &operator=(const CurlHandles &) = delete;

private:
    TransferLink &m_link;

public:
    CURL *const easy;
    CURLM *const multi;
};

TransferOutcome runRequests(const TransferJob &job, const UrlParts &parts, TransferLink &link,
                            TransferCallbacks &callbacks, BodySink &sink)
{
    CurlHandles handles(link);
    // Either init can return null, and then no request is attempted.
    if (!handles.easy || !handles.multi)
        return outcome(TransferOutcome::NoConnection);
    CurlRequest request(job, link, callbacks, sink, CurlRequest::Clock::now());
    const Origin origin = originOf(job.url);
    // A user name written in the address replaces the job's credentials.
    HttpCredentials server = parts.userName.isEmpty() ? job.credentials : HttpCredentials{parts.userName, parts.password};
    std::optional<HttpCredentials> proxy;
    QString url = job.url;
    int redirects = 0;
    int passwordRetries = 0;
    while (true) {
        const Origin here = originOf(url);
        // Each address is compared with the first one. After a redirect to another scheme, host or
        // port, neither the login nor a 401 question is sent there.
        const bool sameOrigin = here == origin;
        const bool sendLogin = sameOrigin && !server.userName.isEmpty();
        const RequestOutcome reply = request.run(handles.easy, handles.multi, url, sendLogin ? &server : nullptr,
                                                 proxy ? &*proxy : nullptr);
        // After an abort the outcome is NoConnection, whatever the reply was, and no hook is
        // called.
        if (link.aborted())
            return outcome(TransferOutcome::NoConnection);
        int status = reply.head.status();
        // With no response head, a 407 from connectStatus is handled like a 407 reply, so the
        // proxy password can still be asked.
        if (status < 0 && reply.connectStatus == 407)
            status = 407;
        if (status < 0)
            return outcome(TransferOutcome::NoConnection);

        if (isRedirect(status) && !reply.redirectUrl.isEmpty() && redirects < kMaxRedirects
            && mayFollow(here, originOf(reply.redirectUrl), job.allowPlainHttp)) {
            ++redirects;
            url = reply.redirectUrl;
            continue;
        }
        bool tryAgain = false;
        // A 401 from another origin, or one past the retry limit, falls through to Error 401. The
        // callback may replace server's credentials for the next try.
        if (status == 401 && sameOrigin && passwordRetries < kMaxPasswordRetries) {
            if (!callbacks.password(RealmOf(reply.head.value("www-authenticate")), tryAgain, server))
                return outcome(TransferOutcome::NoConnection);
        } else if (status == 407 && passwordRetries < kMaxPasswordRetries) {
            HttpCredentials login = proxy.value_or(HttpCredentials());
            if (!callbacks.proxyPassword(tryAgain, login))
                return outcome(TransferOutcome::NoConnection);
            // The answer is kept even without a retry. Unlike the server's credentials, proxy
            // credentials go with every request, whatever its origin.
            proxy = login;
        }
        if (tryAgain) {
            ++passwordRetries;
            continue;
        }
        // Any other status, including a 3xx that was not followed, ends as Error with the reply's
        // error body.
        if (status != 200) {
            TransferOutcome error = outcome(TransferOutcome::Error, status);
            error.errorBody = reply.errorBody;
            return error;
        }
        return finishOk(reply, sink, request);
    }
}

} // namespace

TransferOutcome RunTransfer(const TransferJob &job, TransferLink &link, TransferCallbacks &callbacks)
{
    // A file: address with an output file gives NoConnection. Without one, the file is read
    // directly and no libcurl handles are made.
    const UrlParts parts = CrackUrl(job.url);
    if (parts.valid && parts.scheme == u"file")
        return job.outputFileName.isEmpty() ? readLocalFile(parts) : outcome(TransferOutcome::NoConnection);
    // Plain http lets anyone on the way swap what is downloaded: refused
    // before connecting unless allowed.
    if (!parts.valid || !(parts.scheme == u"https" || (parts.scheme == u"http" && job.allowPlainHttp)))
        return outcome(TransferOutcome::NoConnection);
    BodySink sink;
    TransferOutcome result = runRequests(job, parts, link, callbacks, sink);
    // Every outcome except Done removes the part file, so only a finished download leaves one for
    // takePartFile().
    if (result.kind != TransferOutcome::Done)
        link.dropPartFile();
    return result;
}
