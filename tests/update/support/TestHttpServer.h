// A well-behaved HTTP or HTTPS server on 127.0.0.1 (cpp-httplib) for tests,
// keeping the requests it answered.
#pragma once
#include <QString>

#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer {
public:
    struct Request {
        std::string path;
        std::multimap<std::string, std::string, httplib::detail::ci> headers;
        bool has(const std::string &name) const { return headers.count(name) > 0; }
        std::string value(const std::string &name) const;
    };

    // Plain HTTP.
    TestHttpServer();
    // HTTPS with this certificate and key (PEM files).
    TestHttpServer(const char *certificate, const char *key);
    ~TestHttpServer();

    // Routes are added before start().
    httplib::Server &routes() { return *m_server; }
    void start();
    QString url(const QString &path) const;
    int port() const { return m_port; }

    std::vector<Request> requests() const;
    int requestCount() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    bool m_secure = false;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};
