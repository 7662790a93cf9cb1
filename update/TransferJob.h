// One transfer as the worker thread sees it: its settings, copied when it
// starts, the calls it makes into the owner, and how it ended.
#pragma once
#include "update/TransferProgress.h"
#include "update/TransferTypes.h"

#include <QString>

class TransferLink;

struct TransferJob {
    QString url;            // with its scheme
    QString outputFileName; // empty: the body stays in memory
    bool useCache = true;
    HttpCredentials credentials;
    HttpProxy proxy;
    HttpTimeouts timeouts;
    int bufferSize = 0;
    bool allowPlainHttp = false;
    QString caFile;
};

struct TransferOutcome {
    enum Kind { Done, Incomplete, NoConnection, Error, Skipped, LocalError };
    Kind kind = NoConnection;
    int status = -1;
    TransferResult result; // Done and Incomplete
    QByteArray errorBody;  // Error: at most the first 64 KiB
    int error = 0;         // LocalError: the system's error number
};

// The owner's hooks as the worker calls them: each runs on the UI thread while
// the worker waits, and returns false when the transfer was aborted meanwhile.
class TransferCallbacks {
public:
    virtual ~TransferCallbacks() = default;
    virtual bool headers(const TransferHeaders &headers, bool &continueTransfer) = 0;
    virtual bool progress(const TransferProgress &progress) = 0;
    // A 401: whether to try again, and with which user name and password.
    virtual bool password(const QString &realm, bool &tryAgain, HttpCredentials &credentials) = 0;
    // A 407: the same for the proxy.
    virtual bool proxyPassword(bool &tryAgain, HttpCredentials &credentials) = 0;
};

// Runs the transfer to its end on the calling (worker) thread.
TransferOutcome RunTransfer(const TransferJob &job, TransferLink &link, TransferCallbacks &callbacks);
