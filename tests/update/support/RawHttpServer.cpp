#include "tests/update/support/RawHttpServer.h"

RawHttpServer::RawHttpServer(std::vector<Step> reply) : m_reply(std::move(reply))
{
    m_server = std::make_unique<LoopbackServer>([this](LoopbackConnection &connection) {
        if (connection.readHead().isEmpty())
            return;
        for (const Step &step : m_reply) {
            switch (step.kind) {
            case Step::Send:
                if (!connection.send(step.bytes))
                    return;
                break;
            case Step::Pause:
                if (connection.pause(step.milliseconds))
                    return;
                break;
            case Step::Hold:
                connection.pause(-1);
                return;
            }
        }
    });
}

QString RawHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}
