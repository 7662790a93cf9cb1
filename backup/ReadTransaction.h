// Holds one read transaction on a connection, so that everything read through
// it, a copy page by page included, is the database of one moment while other
// connections go on writing.
#pragma once
#include "store/SqliteStatement.h"

class ReadTransaction {
public:
    // Throws DatabaseError when the database cannot be read.
    explicit ReadTransaction(sqlite3 *db) : m_db(db)
    {
        SqliteStatement(db, "BEGIN").execute();
        try {
            // A deferred transaction starts reading at its first read.
            SqliteStatement(db, "SELECT count(*) FROM sqlite_master").step();
        } catch (...) {
            end();
            throw;
        }
    }
    ~ReadTransaction() { end(); }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

    void end()
    {
        if (m_db)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        m_db = nullptr;
    }

private:
    sqlite3 *m_db;
};
