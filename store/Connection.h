// The one connection to the database file. Opening a file that does not exist yet
// creates it with the ledger, the user accounts and the login log; a reader that
// must change nothing opens an existing file as it is.
#pragma once
#include "store/Sql.h"

#include <QString>
#include <sqlite3.h>

class Connection {
public:
    enum class Mode { Create, Existing };

    // Create opens the file, or creates it, with its tables, for reading and
    // writing. Existing opens a file that exists as it is, setting and making
    // nothing, for reading (and writing, where the file may be written: the last
    // connection to close tidies the engine's log away). Throws DatabaseError
    // with the engine's text when that is not possible (not a database, no
    // permission, no file, ...).
    explicit Connection(const QString &path, Mode mode = Mode::Create);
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
