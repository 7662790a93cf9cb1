// The one connection to the ledger: a SQLite database file, or a PostgreSQL
// database on a server when the location is a postgresql:// address. Opening a
// database without the program's tables creates them with the first account; a
// reader that must change nothing opens an existing one as it is.
#pragma once
#include "store/Engine.h"

#include <QString>

#include <memory>

struct sqlite3;

class Connection {
public:
    using Mode = OpenMode;

    // Opens the file or connects to the server; Create makes the tables a new
    // database lacks, Existing takes the database as it is (see OpenMode).
    // Throws DatabaseError with the engine's text when that is not possible.
    explicit Connection(const QString &location, Mode mode = Mode::Create);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // The file's path or the server's address, as given.
    const QString &location() const { return m_location; }
    // A database on a server (shared by several tills), not a file of this machine.
    bool isServer() const { return m_isServer; }
    const Dialect &dialect() const { return m_engine->dialect(); }

    // The file's own SQLite handle, for what only a file has (its backups and
    // their checks); nullptr on a server.
    sqlite3 *handle() const;

    // Runs a statement that returns rows.
    std::unique_ptr<ResultRows> query(const Sql &sql) { return m_engine->query(sql); }
    // Runs a statement without rows; returns the number of rows it changed.
    qint64 execute(const Sql &sql) { return m_engine->execute(sql); }

private:
    QString m_location;
    bool m_isServer;
    std::unique_ptr<Engine> m_engine;
};
