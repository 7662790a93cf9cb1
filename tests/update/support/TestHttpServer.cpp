#include "tests/update/support/TestHttpServer.h"

std::string TestHttpServer::Request::value(const std::string &name) const
{
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

TestHttpServer::TestHttpServer() : m_server(std::make_unique<httplib::Server>()) {}

TestHttpServer::TestHttpServer(const char *certificate, const char *key)
    : m_server(std::make_unique<httplib::SSLServer>(certificate, key)), m_secure(true)
{
}

TestHttpServer::~TestHttpServer()
{
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void TestHttpServer::start()
{
    // Kept before the answer goes out, so a client that has its answer finds it here.
    m_server->set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &) {
        std::lock_guard lock(m_mutex);
        m_requests.push_back({request.path, {request.headers.begin(), request.headers.end()}});
        return httplib::Server::HandlerResponse::Unhandled;
    });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only reaches a server whose loop has started.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QString TestHttpServer::url(const QString &path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_secure ? "https" : "http").arg(m_port).arg(path);
}

std::vector<TestHttpServer::Request> TestHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int TestHttpServer::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_requests.size());
}
