/*
 * Runs one GET through a libcurl easy handle driven by a multi handle and gathers what happened
 * into a RequestOutcome. run points the shared sink back at memory, configure sets every option
 * afresh, and wait pumps the multi handle until the transfer ends, the link is aborted or nothing
 * arrives for the stall time. Meanwhile onHeader feeds each head line to the outcome's
 * ResponseHead, and once a 200 head is complete headComplete decides whether and where its body
 * goes. body then writes to the sink and reports progress, while the body of any other reply is
 * kept in errorBody.
 */
#include "update/CurlRequest.h"

#include "update/HttpDate.h"
#include "update/TransferLink.h"

#include <curl/curl.h>

namespace {

using namespace std::chrono_literals;

// Progress is reported at most this often, except when the last announced byte arrives.
constexpr auto kProgressInterval = 100ms;
// Bounds how long a poll sleeps, and so how late an abort or a stall is noticed.
constexpr int kWaitSliceMs = 100;
const char kUserAgent[] = "Tallywick (www.brenlow.com)";

QString latin1(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

std::optional<qint64> dateOf(const ResponseHead &head, const char *name)
{
    const QByteArray value = head.value(name);
    // An absent header gives no date without being parsed.
    return value.isEmpty() ? std::nullopt : ParseHttpDate(value);
}

// The bypass list is written "a;b;"; libcurl wants "a,b".
QByteArray curlBypassList(const QString &bypass)
{
    QStringList hosts;
    // Blank and padded entries are dropped, so " a ; ;b;" becomes "a,b".
    for (const QString &host : bypass.split(u';')) {
        if (!host.trimmed().isEmpty())
            hosts << host.trimmed();
    }
    return hosts.join(u',').toUtf8();
}

} // namespace

CurlRequest::CurlRequest(const TransferJob &job, TransferLink &link, TransferCallbacks &callbacks, BodySink &sink,
                         Clock::time_point started)
    : m_job(job), m_link(link), m_callbacks(callbacks), m_sink(sink), m_started(started)
{
}

RequestOutcome CurlRequest::run(CURL *easy, CURLM *multi, const QString &url, const HttpCredentials *server,
                                const HttpCredentials *proxy)
{
    // The outcome and length are reset, and the sink set back to memory, which also closes any
    // file left from an earlier run of this object.
    m_outcome = RequestOutcome();
    m_length = -1;
    m_sink.toMemory(BodySink::kMemoryLimit);
    configure(easy, url, server, proxy);

    // The header list must outlive the transfer, so it is freed only after wait returns and after
    // the option is cleared, leaving the handle with no dangling pointer.
    curl_slist *headers = curl_slist_append(nullptr, "Accept: text/html, */*");
    if (!m_job.useCache) {
        headers = curl_slist_append(headers, "Cache-Control: no-cache");
        headers = curl_slist_append(headers, "Pragma: no-cache");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    wait(easy, multi);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);

    char *redirect = nullptr;
    // The redirect target is only read here, because redirects are not followed; the caller
    // decides whether to make another request.
    if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
        m_outcome.redirectUrl = QString::fromUtf8(redirect);
    long version = 0;
    curl_easy_getinfo(easy, CURLINFO_HTTP_VERSION, &version);
    m_outcome.http2 = version == CURL_HTTP_VERSION_2_0 || version == CURL_HTTP_VERSION_3;
    long connectStatus = 0;
    curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
    m_outcome.connectStatus = int(connectStatus);
    // Moving out hands the outcome to the caller; the next run resets it anyway.
    return std::move(m_outcome);
}

void CurlRequest::configure(CURL *easy, const QString &url, const HttpCredentials *server, const HttpCredentials *proxy)
{
    // The easy handle is reused across requests, so options from an earlier one are cleared before
    // any are set.
    curl_easy_reset(easy);
    const char *protocols = m_job.allowPlainHttp ? "http,https" : "https";
    curl_easy_setopt(easy, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    // Redirect targets are held to the same protocols as the first URL, so an https-only job
    // cannot be sent to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // libcurl then uses no signals for its timeouts, which matters when it runs outside the main
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // An abort must not wait for a host name look-up that never answers.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    // A zero or negative setting falls back to the default connect time.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT,
                     long(m_job.timeouts.connectSeconds > 0 ? m_job.timeouts.connectSeconds : HttpTimeouts::kConnectSeconds));
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, long(m_job.bufferSize));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlRequest::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlRequest::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // The proxy's reply to CONNECT does not reach onHeader, so the head holds only the server's
    // reply; the proxy's status is read after the transfer instead.
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (!m_job.caFile.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, m_job.caFile.toLocal8Bit().constData());

    switch (m_job.proxy.accessType) {
    case HttpProxy::Preconfig:
        break;
    case HttpProxy::Direct:
        // An empty proxy string makes libcurl connect directly, even when the environment names a
        // proxy.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        break;
    case HttpProxy::UseProxy:
        curl_easy_setopt(easy, CURLOPT_PROXY, m_job.proxy.ProxyServer.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PROXYPORT, long(m_job.proxy.ProxyPort));
        curl_easy_setopt(easy, CURLOPT_NOPROXY, curlBypassList(m_job.proxy.ProxyBypass).constData());
        break;
    }
    if (server) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, server->userName.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, server->password.toUtf8().constData());
        // libcurl picks basic or digest from the server's challenge.
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    }
    if (proxy) {
        curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, proxy->userName.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, proxy->password.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    }
}

void CurlRequest::wait(CURL *easy, CURLM *multi)
{
    curl_multi_add_handle(multi, easy);
    // The stall clock starts when the transfer is added.
    m_lastActivity = Clock::now();
    int running = 1;
    while (true) {
        curl_multi_perform(multi, &running);
        // An abort leaves the transfer unfinished; it is dropped when the handle is removed below.
        if (!running || m_link.aborted())
            break;
        if (stalledNow()) {
            m_outcome.stalled = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kWaitSliceMs, nullptr);
    }
    // The timed-out code stays whenever the loop was left by an abort or a stall; only a finished
    // message after the transfer stopped running replaces it.
    m_outcome.curlCode = CURLE_OPERATION_TIMEDOUT;
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && !running)
            m_outcome.curlCode = message->data.result;
    }
    // Removing the handle lets the same easy handle be reset and used for the next request.
    curl_multi_remove_handle(multi, easy);
}

bool CurlRequest::stalledNow() const
{
    const int seconds = m_job.timeouts.stallSeconds > 0 ? m_job.timeouts.stallSeconds : HttpTimeouts::kStallSeconds;
    return Clock::now() - m_lastActivity > std::chrono::seconds(seconds);
}

size_t CurlRequest::onHeader(char *data, size_t size, size_t count, void *self)
{
    auto &request = *static_cast<CurlRequest *>(self);
    const size_t bytes = size * count;
    // Returning a count other than the one given makes libcurl end the transfer with an error.
    if (request.m_link.aborted())
        return 0;
    request.m_lastActivity = Clock::now();
    // Trailers after a chunked body are not a new reply.
    if (request.m_outcome.body == RequestOutcome::Body::Accepted)
        return bytes;
    const QByteArrayView line(data, qsizetype(bytes));
    // A new status line begins another reply within the same transfer, such as after an interim or
    // authentication reply, so the earlier reply's kept body is dropped.
    if (ParseStatusLine(line))
        request.m_outcome.errorBody.clear();
    // When addLine returns true and headComplete refuses the body, returning 0 stops the transfer
    // before any body byte arrives.
    if (request.m_outcome.head.addLine(line) && !request.headComplete())
        return 0;
    return bytes;
}

bool CurlRequest::headComplete()
{
    const ResponseHead &head = m_outcome.head;
    // Any other status lets the transfer go on; its body is kept as errorBody by body().
    if (head.status() != 200)
        return true;
    const ContentLength length = head.contentLength();
    if (head.overflowed() || length.kind == ContentLength::Invalid) {
        m_outcome.body = RequestOutcome::Body::BadLength;
        return false;
    }
    m_length = length.kind == ContentLength::Known ? length.value : -1;
    // With the memory limit of 1,048,576 bytes, a Content-Length of 2,000,000 is refused here
    // before a single body byte is read.
    const qint64 limit = m_job.outputFileName.isEmpty() ? BodySink::kMemoryLimit : BodySink::kFileLimit;
    if (m_length > limit) {
        m_outcome.body = RequestOutcome::Body::TooLarge;
        return false;
    }

    TransferHeaders headers;
    headers.rawHeaders = head.raw();
    headers.contentType = latin1(head.value("content-type"));
    headers.contentLanguage = latin1(head.value("content-language"));
    headers.contentEncoding = latin1(head.value("content-encoding"));
    headers.location = latin1(head.value("location"));
    headers.contentLength = m_length;
    headers.date = dateOf(head, "date");
    headers.lastModified = dateOf(head, "last-modified");
    headers.expires = dateOf(head, "expires");
    bool continueTransfer = true;
    // A false return stops the transfer with body still None.
    if (!m_callbacks.headers(headers, continueTransfer))
        return false;
    // The hook may take a while, so its time is not counted as a stall.
    m_lastActivity = Clock::now();
    if (!continueTransfer) {
        m_outcome.body = RequestOutcome::Body::Skipped;
        return false;
    }

    if (m_job.outputFileName.isEmpty()) {
        m_sink.toMemory(limit);
    } else {
        QString path;
        const int fd = m_link.createPartFile(m_job.outputFileName, path);
        if (fd < 0) {
            m_outcome.body = RequestOutcome::Body::LocalError;
            // createPartFile returns a negated error number on failure, so this recovers the
            // positive one.
            m_outcome.localError = -fd;
            return false;
        }
        m_sink.toFile(fd, limit);
    }
    m_outcome.body = RequestOutcome::Body::Accepted;
    // No size ever equals -1, so the first reportProgress call always reports, even at zero bytes.
    m_reported = -1;
    m_lastReport = m_started;
    return true;
}

size_t CurlRequest::onBody(char *data, size_t size, size_t count, void *self)
{
    return static_cast<CurlRequest *>(self)->body(data, size * count);
}

size_t CurlRequest::body(const char *data, size_t size)
{
    if (m_link.aborted())
        return 0;
    m_lastActivity = Clock::now();
    if (m_outcome.body != RequestOutcome::Body::Accepted) {
        // Kept for the error hook, up to a limit; a longer one is cut there.
        if (m_outcome.errorBody.size() + qint64(size) > BodySink::kErrorLimit)
            return 0;
        m_outcome.errorBody.append(data, qsizetype(size));
        return size;
    }
    qint64 wanted = qint64(size);
    if (m_length >= 0)
        wanted = std::min(wanted, m_length - m_sink.size());
    switch (m_sink.write(data, wanted)) {
    case BodySink::Write::Done:
        break;
    case BodySink::Write::TooLarge:
        m_outcome.body = RequestOutcome::Body::TooLarge;
        return 0;
    case BodySink::Write::Failed:
        m_outcome.body = RequestOutcome::Body::LocalError;
        m_outcome.localError = m_sink.error();
        return 0;
    }
    const auto now = Clock::now();
    // Reporting when the sink reaches the known length means the final count is always shown,
    // however recent the last report was.
    if (now - m_lastReport >= kProgressInterval || m_sink.size() == m_length) {
        reportProgress();
        // The progress hook can abort the link, and this stops the transfer at once.
        if (m_link.aborted())
            return 0;
    }
    return size;
}

void CurlRequest::reportProgress()
{
    if (m_sink.size() == m_reported)
        return;
    const auto now = Clock::now();
    // Time is counted from m_started, which the caller gives, not from the start of this request.
    const qint64 elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_started).count();
    m_callbacks.progress(ComputeProgress(m_sink.size(), m_length, elapsed));
    m_reported = m_sink.size();
    // Activity is reset too, so time spent in the progress hook does not count toward a stall.
    m_lastReport = m_lastActivity = Clock::now();
}
