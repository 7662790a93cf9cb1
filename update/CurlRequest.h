// One request of a transfer through libcurl, from sending it to the end of
// its reply: the head read line by line, the body of a 200 reply handed to
// its sink, time limits and aborts watched while it waits.
#pragma once
#include "update/BodySink.h"
#include "update/ResponseHead.h"
#include "update/TransferJob.h"

#include <chrono>

typedef void CURL;
typedef void CURLM;

struct RequestOutcome {
    enum class Body {
        None,       // no 200 reply came
        Accepted,   // a 200 reply's body went to the sink
        Skipped,    // the headers hook declined the body
        TooLarge,   // the body would pass the sink's limit
        BadLength,  // the Content-Length cannot be trusted
        LocalError, // the part file could not be made or written
    };
    int curlCode = 0;
    bool stalled = false;
    ResponseHead head;
    Body body = Body::None;
    int localError = 0;
    QByteArray errorBody;
    QString redirectUrl; // absolute, when the reply named one
    bool http2 = false;
    int connectStatus = 0; // a proxy's answer to CONNECT
};

class CurlRequest {
public:
    using Clock = std::chrono::steady_clock;

    CurlRequest(const TransferJob &job, TransferLink &link, TransferCallbacks &callbacks, BodySink &sink,
                Clock::time_point started);

    // Sends a GET for `url`; credentials, when given, answer the server's or
    // the proxy's challenge.
    RequestOutcome run(CURL *easy, CURLM *multi, const QString &url, const HttpCredentials *server,
                       const HttpCredentials *proxy);

    // Shows the owner the bytes received so far, unless it has seen them.
    void reportProgress();

private:
    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    bool headComplete();
    size_t body(const char *data, size_t size);
    void configure(CURL *easy, const QString &url, const HttpCredentials *server, const HttpCredentials *proxy);
    void wait(CURL *easy, CURLM *multi);
    bool stalledNow() const;

    const TransferJob &m_job;
    TransferLink &m_link;
    TransferCallbacks &m_callbacks;
    BodySink &m_sink;
    const Clock::time_point m_started;
    RequestOutcome m_outcome;
    qint64 m_length = -1;
    qint64 m_reported = -1;
    Clock::time_point m_lastActivity;
    Clock::time_point m_lastReport;
};
