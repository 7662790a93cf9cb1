// The embedded engine: one SQLite database file, created with the program's
// tables and first account when it is new.
#pragma once
#include "store/Dialect.h"
#include "store/Engine.h"

#include <sqlite3.h>

class SqliteEngine : public Engine {
public:
    // Opens the file (see OpenMode); throws DatabaseError with the engine's text
    // when that is not possible (not a database, no permission, no file, ...).
    SqliteEngine(const QString &path, OpenMode mode);
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine &) = delete;
    SqliteEngine &operator=(const SqliteEngine &) = delete;

    std::unique_ptr<ResultRows> query(const Sql &sql) override;
    qint64 execute(const Sql &sql) override;
    const Dialect &dialect() const override { return m_dialect; }
    sqlite3 *handle() const { return m_db; }

private:
    void ensureSchema();
    bool tableExists(const char *name);

    sqlite3 *m_db = nullptr;
    SqliteDialect m_dialect;
};
