#include "tests/update/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Waits until `fd` is readable or the stop pipe is; false when stopped.
bool readable(int fd, int stopFd, int timeoutMs = -1)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    const int n = ::poll(fds, 2, timeoutMs);
    return n > 0 && !(fds[1].revents & POLLIN) && fds[0].revents;
}

} // namespace

QByteArray LoopbackConnection::readHead()
{
    QByteArray head;
    char buffer[4096];
    while (!head.contains("\r\n\r\n")) {
        if (!readable(m_fd, m_server.stopFd()))
            return QByteArray();
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return QByteArray();
        head.append(buffer, n);
    }
    return head;
}

bool LoopbackConnection::send(QByteArrayView bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(m_fd, bytes.data() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

bool LoopbackConnection::pause(int milliseconds)
{
    pollfd stop{m_server.stopFd(), POLLIN, 0};
    return ::poll(&stop, 1, milliseconds) > 0;
}

void LoopbackConnection::relay(int other)
{
    char buffer[16384];
    while (true) {
        pollfd fds[3] = {{m_fd, POLLIN, 0}, {other, POLLIN, 0}, {m_server.stopFd(), POLLIN, 0}};
        if (::poll(fds, 3, -1) <= 0 || (fds[2].revents & POLLIN))
            return;
        for (int side = 0; side < 2; ++side) {
            if (!fds[side].revents)
                continue;
            const ssize_t n = ::recv(fds[side].fd, buffer, sizeof buffer, 0);
            if (n <= 0 || ::send(fds[1 - side].fd, buffer, size_t(n), MSG_NOSIGNAL) != n)
                return;
        }
    }
}

LoopbackServer::LoopbackServer(Handler handler) : m_handler(std::move(handler))
{
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0)
        return;
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 64) != 0)
        return;
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer()
{
    m_stop = true;
    if (m_stopPipe[1] >= 0)
        (void)!::write(m_stopPipe[1], "x", 1);
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (std::thread &thread : m_threads)
        thread.join();
    for (const int fd : {m_listener, m_stopPipe[0], m_stopPipe[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void LoopbackServer::acceptLoop()
{
    while (readable(m_listener, m_stopPipe[0])) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++m_connections;
        std::lock_guard lock(m_mutex);
        m_threads.emplace_back([this, fd] {
            LoopbackConnection connection(fd, *this);
            m_handler(connection);
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        });
    }
}

int LoopbackServer::connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(port);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
