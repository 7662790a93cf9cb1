/*
 * Manages the PostgreSQL server used by the tests through the tools/test-postgres script. The
 * script starts, halts or stops a server in a folder and leaves port and password files there,
 * which the constructor reads. Shared() builds one server per process on first use. It reuses the
 * run's server when the note file names a folder holding a port file, and otherwise starts its
 * own; only a server started here is stopped on destruction. Per-case databases are created and
 * dropped with statements sent over the Unix socket through libpq.
 */
#include "tests/support/TestServer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <atomic>
#include <cstdlib>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QString script() { return QStringLiteral(TALLYWICK_SOURCE_DIR "/tools/test-postgres"); }

// The script's error output is passed through to the test's own. A timeout of two minutes, a crash
// or a nonzero exit becomes an exception naming the arguments.
void run(const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(script(), arguments);
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw std::runtime_error("tools/test-postgres " + arguments.join(' ').toStdString() + " failed");
}

// Only the first line counts, trimmed of its newline and spaces. An unreadable file throws rather
// than giving an empty string.
QString firstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readLine()).trimmed();
}

// In /tmp whatever TMPDIR says: under root the server runs as another user, who
// must reach the folder, and the socket's path in it must stay short.
QString freshFolder()
{
    QTemporaryDir dir(QStringLiteral("/tmp/tallywick-pg-XXXXXX"));
    dir.setAutoRemove(false); // the script removes it with the server
    return dir.path();
}
} // namespace

TestServer &TestServer::Shared()
{
    // A function-local static is built once, on the first call. If building it throws, the next
    // call tries again. It is destroyed as the program exits.
    static const std::unique_ptr<TestServer> server = [] {
        const QString note = QStringLiteral(TALLYWICK_TEST_POSTGRES_NOTE);
        // A note whose folder holds no port file leads to StartOwn.
        if (QFile::exists(note) && QFile::exists(firstLine(note) + QStringLiteral("/port")))
            return std::unique_ptr<TestServer>(new TestServer(firstLine(note), false));
        return StartOwn();
    }();
    return *server;
}

std::unique_ptr<TestServer> TestServer::StartOwn()
{
    const QString folder = freshFolder();
    run({QStringLiteral("start"), folder});
    // owned is true, so this object's destructor stops the server.
    return std::unique_ptr<TestServer>(new TestServer(folder, true));
}

QString TestServer::UnreachableAddress()
{
    // Binding to port 0 on loopback lets the system pick a free port, which getsockname reports.
    // Closing the socket gives the port back, so nothing listens there.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (probe < 0 || bind(probe, reinterpret_cast<sockaddr *>(&address), length) != 0
        || getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("no free port on 127.0.0.1");
    close(probe);
    return QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres").arg(ntohs(address.sin_port));
}

// Both files must be readable; otherwise firstLine throws and no object is made.
TestServer::TestServer(const QString &folder, bool owned)
    : m_folder(folder), m_owned(owned), m_port(firstLine(folder + QStringLiteral("/port")).toInt()),
      m_password(firstLine(folder + QStringLiteral("/password")))
{
}

TestServer::~TestServer()
{
    // Also runs as the program ends, when Qt's objects may be gone.
    if (m_owned)
        std::system(QStringLiteral("'%1' stop '%2'").arg(script(), m_folder).toUtf8().constData());
}

QString TestServer::socketAddress(const QString &database) const
{
    // The folder's "%2F" must not meet arg(): it would read it as a place to fill.
    const QString folder = QString::fromUtf8(QUrl::toPercentEncoding(m_folder));
    return QStringLiteral("postgresql://postgres@") + folder + QStringLiteral(":%1/%2").arg(m_port).arg(database);
}

QString TestServer::tcpAddress(const QString &database) const
{
    return QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2").arg(m_port).arg(database);
}

void TestServer::admin(const QString &statement)
{
    // Connects to the postgres database, since the statement may create or drop the case's own
    // database.
    PGconn *conn = PQconnectdb(socketAddress(QStringLiteral("postgres")).toUtf8().constData());
    PGresult *result = PQexec(conn, statement.toUtf8().constData());
    // Only PGRES_COMMAND_OK counts as success. The error text is copied before PQfinish frees the
    // connection it belongs to.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string message = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error(statement.toStdString() + ": " + message);
}

QString TestServer::createDatabase()
{
    static std::atomic<int> count{0};
    // The process id keeps names apart between test programs sharing one server, and the atomic
    // counter keeps them apart within one. For example, process 4242 gives case_4242_1, then
    // case_4242_2.
    const QString name = QStringLiteral("case_%1_%2").arg(getpid()).arg(++count);
    admin(QStringLiteral("CREATE DATABASE %1").arg(name));
    return name;
}

// WITH (FORCE) ends sessions still connected to the database, and IF EXISTS lets a drop of a
// missing name pass.
void TestServer::dropDatabase(const QString &name) { admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)); }

void TestServer::halt() { run({QStringLiteral("halt"), m_folder}); }

void TestServer::start() { run({QStringLiteral("start"), m_folder}); }
