// A prepared SQLite statement with its values bound; finalised when it goes.
#pragma once
#include "store/Sql.h"

#include <sqlite3.h>

class Statement {
public:
    Statement(sqlite3 *db, const Sql &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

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
