#include "store/Connection.h"

#include "store/DatabaseError.h"
#include "store/Schema.h"
#include "store/Statement.h"

Connection::Connection(const QString &path, Mode mode) : m_path(path)
{
    const QByteArray file = path.toUtf8();
    // Read-write falls back to read-only for a file the user may only read.
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(file.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                     : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        throw DatabaseError(message);
    }
    try {
        sqlite3_busy_timeout(m_db, 5000);
        // Listings read the whole ledger: map the file instead of copying it page by page.
        execute("PRAGMA mmap_size=1073741824");
        if (mode == Mode::Existing)
            return;
        // A sale that was confirmed must survive a power cut: every commit reaches the disk.
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=FULL");
        ensureSchema();
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

Connection::~Connection() { sqlite3_close(m_db); }

void Connection::execute(const Sql &sql) { Statement(m_db, sql).execute(); }

bool Connection::tableExists(const char *name)
{
    Statement query(m_db, Sql("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?",
                              {QString::fromUtf8(name)}));
    query.step();
    return sqlite3_column_int(query.handle(), 0) > 0;
}

void Connection::ensureSchema()
{
    execute("BEGIN IMMEDIATE");
    try {
        const bool hadAccounts = tableExists("userdb");
        if (sqlite3_exec(m_db, Schema::kCreateTables, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        if (!hadAccounts)
            execute(Sql("INSERT INTO userdb VALUES (?, ?)",
                        {QString::fromUtf8(Schema::kSuperAdministrator), QString::fromUtf8(Schema::kInitialPassword)}));
        // Writing the version also proves at start-up that the file can be written.
        execute(Sql(QStringLiteral("PRAGMA user_version=%1").arg(Schema::kVersion)));
        execute("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
