// Runs transfers of a real client to their end and keeps what its hooks said.
#pragma once
#include "update/TupCustomHTTP.h"

#include <QStringList>

class QEventLoop;

#include <optional>
#include <vector>

class TransferProbe {
public:
    // Takes over every hook of the client.
    explicit TransferProbe(TupCustomHTTP &client);

    // Starts a transfer and waits for its outcome; false when none came in time.
    bool run(const QString &url, const QString &outputFile = QString(), bool useCache = true);
    // Processes events until the next outcome hook has run; false on time-out.
    bool waitForOutcome(int milliseconds = 20000);
    // Processes events for a while, to see that nothing more happens.
    static void idle(int milliseconds);

    // "done", "incomplete", "no connection", "error", "skipped" or "local error".
    QString outcome;
    int outcomes = 0; // outcome hooks run so far
    int status = 0;
    TransferResult result;
    QByteArray errorBody;
    int localError = 0;
    std::vector<TransferProgress> progress;
    std::optional<TransferHeaders> headers;
    QStringList realms;
    // Hooks for a test to add to what the probe records.
    std::function<void(const QString &realm, bool &tryAgain)> onPassword;
    std::function<void()> onProgress;
    std::function<void()> onDone;

private:
    void ended(const QString &name);

    TupCustomHTTP &m_client;
    QEventLoop *m_waiting = nullptr;
};
