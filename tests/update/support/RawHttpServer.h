// An HTTP server on 127.0.0.1 that answers every request with the same exact
// bytes, pauses and stalls, for replies no well-behaved server would send.
#pragma once
#include "tests/update/support/LoopbackServer.h"

#include <QString>

#include <memory>

class RawHttpServer {
public:
    struct Step {
        enum Kind { Send, Pause, Hold } kind;
        QByteArray bytes;
        int milliseconds = 0;
    };
    static Step send(const QByteArray &bytes) { return {Step::Send, bytes}; }
    static Step pause(int milliseconds) { return {Step::Pause, {}, milliseconds}; }
    // Keeps the connection open and silent until the server stops.
    static Step hold() { return {Step::Hold, {}}; }

    // After the steps the connection is closed.
    explicit RawHttpServer(std::vector<Step> reply);
    // A reply that is only these bytes.
    explicit RawHttpServer(const QByteArray &bytes) : RawHttpServer(std::vector<Step>{send(bytes)}) {}

    QString url(const QString &path = QStringLiteral("/info.txt")) const;
    int port() const { return m_server->port(); }
    int requests() const { return m_server->connections(); }

private:
    std::vector<Step> m_reply;
    std::unique_ptr<LoopbackServer> m_server;
};
