// The one connection to the database file. Opening a file that does not exist yet
// creates it with the ledger, the user accounts and the login log; a reader that
// must not change anything opens an existing file read-only instead.
#pragma once
#include "store/Sql.h"

#include <QString>
#include <sqlite3.h>

class Connection {
public:
    enum class Access { ReadWrite, ReadOnly };

    // ReadWrite opens (or creates) the file and its tables; ReadOnly opens an
    // existing file as it is. Throws DatabaseError with the engine's text when
    // that is not possible (not a database, no permission, no file, ...).
    explicit Connection(const QString &path, Access access = Access::ReadWrite);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *handle() const { return m_db; }
    const QString &path() const { return m_path; }

    // Runs one statement that returns no rows.
    void execute(const Sql &sql);

private:
    void ensureSchema();
    bool tableExists(const char *name);

    QString m_path;
    sqlite3 *m_db = nullptr;
};
