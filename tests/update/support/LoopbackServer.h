// A TCP server on 127.0.0.1 for tests that need exact bytes on the wire: each
// connection runs the handler on its own thread until the server stops.
#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class LoopbackServer;

class LoopbackConnection {
public:
    LoopbackConnection(int fd, const LoopbackServer &server) : m_fd(fd), m_server(server) {}

    // The request head up to its blank line; empty when the peer closed or
    // the server stopped first.
    QByteArray readHead();
    bool send(QByteArrayView bytes);
    // Waits the given time, or until the server stops; true once stopped.
    bool pause(int milliseconds);
    // Passes bytes both ways between this connection and `other` until one
    // side closes or the server stops.
    void relay(int other);
    int fd() const { return m_fd; }

private:
    int m_fd;
    const LoopbackServer &m_server;
};

class LoopbackServer {
public:
    using Handler = std::function<void(LoopbackConnection &)>;

    explicit LoopbackServer(Handler handler);
    // Stops: waiting handlers return, connections close, threads are joined.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    int port() const { return m_port; }
    int connections() const { return m_connections; }
    bool stopping() const { return m_stop; }
    int stopFd() const { return m_stopPipe[0]; }

    // A connected socket to 127.0.0.1:port, or -1.
    static int connectTo(int port);

private:
    void acceptLoop();

    Handler m_handler;
    int m_listener = -1;
    int m_port = 0;
    int m_stopPipe[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::mutex m_mutex;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
};
