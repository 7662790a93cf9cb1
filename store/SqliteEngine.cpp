#include "store/SqliteEngine.h"

#include "store/DatabaseError.h"
#include "store/Schema.h"
#include "store/SqliteStatement.h"

namespace {
class SqliteRows : public ResultRows {
public:
    SqliteRows(sqlite3 *db, const Sql &sql) : m_statement(db, sql), m_handle(m_statement.handle()) {}

    int columnCount() const override { return m_statement.columnCount(); }
    QString columnName(int column) const override { return QString::fromUtf8(sqlite3_column_name(m_handle, column)); }
    FieldKind columnKind(int column) const override
    {
        return FieldKinds::FromDeclaredType(sqlite3_column_decltype(m_handle, column));
    }
    bool next() override { return m_statement.step(); }

    CellValue cell(int column) const override
    {
        switch (sqlite3_column_type(m_handle, column)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return {.type = CellValue::Type::Integer, .integer = sqlite3_column_int64(m_handle, column)};
        case SQLITE_FLOAT: return {.type = CellValue::Type::Real, .real = sqlite3_column_double(m_handle, column)};
        default: {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_handle, column));
            return {.type = CellValue::Type::Text, .text = {text, size_t(sqlite3_column_bytes(m_handle, column))}};
        }
        }
    }

private:
    SqliteStatement m_statement;
    sqlite3_stmt *m_handle;
};
} // namespace

SqliteEngine::SqliteEngine(const QString &path, OpenMode mode)
{
    const QByteArray file = path.toUtf8();
    // Read-write falls back to read-only for a file the user may only read.
    const int flags = SQLITE_OPEN_READWRITE | (mode == OpenMode::Create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(file.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        throw DatabaseError(message);
    }
    try {
        // Another till or program writing the same file waits its turn.
        sqlite3_busy_timeout(m_db, 5000);
        // Listings read the whole ledger: map the file instead of copying it page by page.
        execute("PRAGMA mmap_size=1073741824");
        if (mode == OpenMode::Existing)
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

SqliteEngine::~SqliteEngine() { sqlite3_close(m_db); }

std::unique_ptr<ResultRows> SqliteEngine::query(const Sql &sql) { return std::make_unique<SqliteRows>(m_db, sql); }

qint64 SqliteEngine::execute(const Sql &sql)
{
    SqliteStatement(m_db, sql).execute();
    return sqlite3_changes64(m_db);
}

bool SqliteEngine::tableExists(const char *name)
{
    SqliteStatement query(m_db, Sql("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?",
                                    {QString::fromUtf8(name)}));
    query.step();
    return sqlite3_column_int(query.handle(), 0) > 0;
}

void SqliteEngine::ensureSchema()
{
    // The write lock from the start: two programs opening a new file make one account.
    execute("BEGIN IMMEDIATE");
    try {
        const bool hadAccounts = tableExists("userdb");
        if (sqlite3_exec(m_db, Schema::kSqliteTables, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        if (!hadAccounts)
            execute(Schema::FirstAccount());
        // Writing the version also proves at start-up that the file can be written.
        execute(Sql(QStringLiteral("PRAGMA user_version=%1").arg(Schema::kVersion)));
        execute("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
