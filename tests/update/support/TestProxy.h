// An HTTP proxy on 127.0.0.1 for tests: forwards "GET http://..." requests and
// tunnels CONNECT, optionally only with the right Proxy-Authorization.
#pragma once
#include "tests/update/support/LoopbackServer.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

class TestProxy {
public:
    // With a login ("user:password"), requests without it get a 407.
    explicit TestProxy(const QByteArray &login = QByteArray());
    int port() const { return m_server->port(); }
    // Requests that reached the proxy, refused ones included.
    int requests() const { return m_requests; }

private:
    void serve(LoopbackConnection &client);

    QByteArray m_login;
    std::atomic<int> m_requests{0};
    std::unique_ptr<LoopbackServer> m_server;
};
