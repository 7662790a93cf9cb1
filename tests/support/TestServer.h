// A PostgreSQL server for the tests (tools/test-postgres): the one ctest starts
// for a whole run, or one a test starts for itself, and a database of its own
// for each case.
#pragma once
#include <QString>

#include <memory>

class TestServer {
public:
    // The run's server: the one whose folder the note in the build folder names
    // (ctest starts it before the first case and stops it after the last), or
    // else one started for this test program and stopped when it ends.
    static TestServer &Shared();
    // A server of the caller's own in a fresh temporary folder, removed with it.
    static std::unique_ptr<TestServer> StartOwn();
    // The address of a database on 127.0.0.1 where no server listens: a port
    // the system has just handed out and taken back.
    static QString UnreachableAddress();
    ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    int port() const { return m_port; }
    QString password() const { return m_password; }
    // The address of a database over the Unix socket (no password needed there).
    QString socketAddress(const QString &database) const;
    // The address of a database over TCP on 127.0.0.1, without the password.
    QString tcpAddress(const QString &database) const;

    // A new empty database, its name unique on the server.
    QString createDatabase();
    void dropDatabase(const QString &name);

    // Stops the server, as a power cut or an administrator would; start() brings
    // it back on the same port.
    void halt();
    void start();

private:
    TestServer(const QString &folder, bool owned);
    void admin(const QString &statement);

    QString m_folder;
    bool m_owned;
    int m_port = 0;
    QString m_password;
};
