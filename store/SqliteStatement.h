// A prepared SQLite statement with its values bound; finalised when it goes.
#pragma once
#include "store/Sql.h"

#include <sqlite3.h>

class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const Sql &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Advances to the next row; false when there is none. Throws the engine's error.
    bool step();
    // Runs a statement that returns no rows.
    void execute();

    sqlite3_stmt *handle() const { return m_stmt; }
    int columnCount() const { return sqlite3_column_count(m_stmt); }

private:
    void bind(int index, const QVariant &value);
    [[noreturn]] void fail() const;

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};
