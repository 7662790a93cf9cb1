// Downloads one address at a time on a worker thread, into memory or a file,
// and tells its owner what happens through hooks that run on the
// user-interface thread: HTTPS with certificate checks (plain HTTP only when
// allowed), redirects, passwords, proxies, time limits and abort.
#pragma once
#include "update/TransferProgress.h"
#include "update/TransferTypes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

class TransferLink;
struct TransferOutcome;

class TupCustomHTTP : public QObject {
    Q_OBJECT
public:
    explicit TupCustomHTTP(QObject *parent = nullptr);
    // Aborts a running transfer and waits for its worker to end.
    ~TupCustomHTTP() override;

    // User name and password for servers that ask for them (401).
    QString HTTPUsername;
    QString HTTPPassword;
    HttpProxy Proxy;
    HttpTimeouts Timeouts;
    // Bytes per read from the network.
    int TransferBufferSize = 128 * 1024;
    // Without it only https addresses are fetched.
    bool AllowPlainHttp = false;
    // Certificates to trust besides the system's, e.g. a company's own.
    QString CAFile;

    // Starts fetching `url` (without "://" it is read as "http://" + url)
    // into memory (empty outputFileName) or into a part file beside
    // outputFileName. "file:" addresses are read into memory only. Without
    // useCache, caches on the way are asked not to answer from their store.
    // False, doing nothing, while a transfer runs.
    bool StartTransfer(const QString &url, const QString &outputFileName, bool useCache);
    bool busy() const;
    // Stops the running transfer at once: its part file is removed and none of
    // its hooks runs any more. A new transfer can start right away.
    void AbortTransfer();
    // The address of the current or last transfer.
    const QString &URL() const { return m_url; }
    const QString &OutputFileName() const { return m_outputFileName; }

    // While the worker waits: the final reply's headers (status 200); clearing
    // continueTransfer skips the body and ends in OnTransferSkipped.
    std::function<void(const TransferHeaders &, bool &continueTransfer)> OnTransferHeaders;
    // While the worker waits, at most every 100 ms and for the last bytes.
    std::function<void(const TransferProgress &)> OnTransferProgress;
    // While the worker waits, for a 401 from the address's own host: set
    // tryAgain to send the request again with HTTPUsername and HTTPPassword.
    std::function<void(const QString &realm, bool &tryAgain)> OnTransferPasswordRequest;
    // While the worker waits, for a 407 from the proxy.
    std::function<void(QString &userName, QString &password, bool &tryAgain)> OnProxyAuthenticationRequest;

    // Exactly one of these ends each transfer that was not aborted; by then
    // busy() is false, so they may start the next transfer.
    std::function<void(const TransferResult &)> OnTransferDone;
    // A 200 reply whose end was not proven (cut, stalled, too large, or
    // with a Content-Length that cannot be trusted).
    std::function<void(const TransferResult &)> OnTransferIncomplete;
    // No reply at all: refused, unreachable, no status line, or an address
    // that is not allowed.
    std::function<void()> OnTransferNoConnection;
    // Any status but 200, with at most the first 64 KiB of its body.
    std::function<void(int status, const QByteArray &body)> OnTransferError;
    std::function<void()> OnTransferSkipped;
    // The part file could not be created or written: the system's error
    // number and its text.
    std::function<void(int error, const QString &reason)> OnTransferLocalError;

private:
    class Callbacks;

    void finish(const std::shared_ptr<TransferLink> &link, TransferOutcome &outcome);
    void retireWorker();

    QString m_url;
    QString m_outputFileName;
    std::shared_ptr<TransferLink> m_link;
    std::thread m_worker;
    // Workers of aborted transfers still winding down; joined when done.
    std::vector<std::pair<std::shared_ptr<TransferLink>, std::thread>> m_retired;
};
