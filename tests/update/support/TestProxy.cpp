#include "tests/update/support/TestProxy.h"

#include <QList>

#include <unistd.h>

namespace {

// "http://127.0.0.1:8080/path" or "127.0.0.1:8080" -> port and origin-form path.
bool splitTarget(const QByteArray &target, int &port, QByteArray &path)
{
    QByteArray rest = target;
    if (rest.startsWith("http://"))
        rest = rest.mid(7);
    const qsizetype slash = rest.indexOf('/');
    const QByteArray hostPort = slash < 0 ? rest : rest.left(slash);
    path = slash < 0 ? QByteArray("/") : rest.mid(slash);
    const qsizetype colon = hostPort.lastIndexOf(':');
    bool ok = false;
    port = colon < 0 ? 80 : hostPort.mid(colon + 1).toInt(&ok);
    return hostPort.left(colon) == "127.0.0.1" && (colon < 0 || ok);
}

} // namespace

TestProxy::TestProxy(const QByteArray &login) : m_login(login)
{
    m_server = std::make_unique<LoopbackServer>([this](LoopbackConnection &client) { serve(client); });
}

void TestProxy::serve(LoopbackConnection &client)
{
    const QByteArray head = client.readHead();
    if (head.isEmpty())
        return;
    ++m_requests;
    QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> request = lines.takeFirst().trimmed().split(' ');
    const QByteArray expected = "Basic " + m_login.toBase64();
    bool authorized = m_login.isEmpty();
    QByteArray forwarded;
    for (const QByteArray &line : lines) {
        const QByteArray field = line.trimmed();
        if (field.toLower().startsWith("proxy-authorization:"))
            authorized = authorized || field.mid(20).trimmed() == expected;
        else if (!field.toLower().startsWith("proxy-connection:") && !field.toLower().startsWith("connection:"))
            forwarded += field + "\r\n";
    }
    if (!authorized) {
        client.send("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n"
                    "Content-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    int port = 0;
    QByteArray path;
    if (request.size() != 3 || !splitTarget(request[1], port, path))
        return;
    const int origin = LoopbackServer::connectTo(port);
    if (origin < 0) {
        client.send("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    if (request[0] == "CONNECT") {
        client.send("HTTP/1.1 200 Connection established\r\n\r\n");
    } else {
        const QByteArray line = request[0] + ' ' + path + ' ' + request[2] + "\r\n";
        const QByteArray rest = "Connection: close\r\n\r\n";
        if (::write(origin, (line + forwarded + rest).constData(), size_t(line.size() + forwarded.size() + rest.size())) < 0) {
            ::close(origin);
            return;
        }
    }
    client.relay(origin);
    ::close(origin);
}
