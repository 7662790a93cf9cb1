#include "store/PostgresEngine.h"

#include "store/DatabaseError.h"
#include "store/PostgresRows.h"
#include "store/PostgresStatement.h"
#include "store/Schema.h"

#include <libpq-fe.h>

namespace {
// Held while a till creates the tables: two tills starting on an empty
// database make one set of tables and one first account. Any number will do as
// long as it stays the same; this one spells "TALLYWCK".
constexpr qint64 kSchemaLock = 0x54414c4c5957434b;

void ignoreNotice(void *, const char *) {}

// Frees a result however the statement that got it ends.
struct Outcome {
    PGresult *result;
    ~Outcome() { PQclear(result); }
};
} // namespace

PostgresEngine::PostgresEngine(const QString &uri, OpenMode mode)
{
    const QByteArray address = uri.toUtf8();
    // Defaults the address may override. A server that does not answer costs the
    // window at most ten seconds, and one gone from the network without a word is
    // noticed within a minute instead of hours.
    const char *keys[] = {"fallback_application_name", "connect_timeout", "keepalives_idle",
                          "keepalives_interval", "keepalives_count", "dbname", nullptr};
    const char *values[] = {"tallywick", "10", "30", "10", "3", address.constData(), nullptr};
    m_conn = PQconnectdbParams(keys, values, 1);
    try {
        if (PQstatus(m_conn) != CONNECTION_OK)
            PostgresErrors::Throw(m_conn, nullptr);
        prepareSession();
        if (mode == OpenMode::Create)
            ensureSchema();
    } catch (...) {
        PQfinish(m_conn);
        throw;
    }
}

PostgresEngine::~PostgresEngine() { PQfinish(m_conn); }

void PostgresEngine::prepareSession()
{
    // "IF NOT EXISTS" and the like would otherwise print notices on the terminal.
    PQsetNoticeProcessor(m_conn, ignoreNotice, nullptr);
    if (PQsetClientEncoding(m_conn, "UTF8") != 0)
        PostgresErrors::Throw(m_conn, nullptr);
    // Dates read back as "yyyy-mm-dd" texts, as the ledger shows them.
    execute("SET DateStyle TO ISO");
}

pg_conn *PostgresEngine::connection()
{
    if (PQstatus(m_conn) == CONNECTION_BAD) {
        PQreset(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK)
            PostgresErrors::Throw(m_conn, nullptr);
        prepareSession();
    }
    return m_conn;
}

std::unique_ptr<ResultRows> PostgresEngine::query(const Sql &sql)
{
    return std::make_unique<PostgresRows>(connection(), sql);
}

qint64 PostgresEngine::execute(const Sql &sql)
{
    const PostgresStatement statement(sql);
    PGconn *conn = connection();
    const Outcome outcome{PQexecParams(conn, statement.text(), statement.count(), statement.types(),
                                       statement.values(), nullptr, nullptr, 0)};
    const ExecStatusType status = PQresultStatus(outcome.result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        PostgresErrors::Throw(conn, outcome.result);
    return QByteArray(PQcmdTuples(outcome.result)).toLongLong();
}

void PostgresEngine::ensureSchema()
{
    execute("BEGIN");
    try {
        execute(Sql("SELECT pg_advisory_xact_lock(?)", {kSchemaLock}));
        auto exists = [this](const char *table) {
            const auto found = query(Sql("SELECT to_regclass(?) IS NOT NULL", {QString::fromLatin1(table)}));
            return found->next() && found->cell(0).integer != 0;
        };
        const bool hadAccounts = exists("userdb");
        if (!exists("data"))
            execute(Schema::kServerData);
        if (!hadAccounts) {
            execute(Schema::kServerAccounts);
            execute(Schema::FirstAccount());
        }
        if (!exists("rz"))
            execute(Schema::kServerLoginLog);
        execute("COMMIT");
    } catch (...) {
        PQclear(PQexec(m_conn, "ROLLBACK"));
        throw;
    }
}
