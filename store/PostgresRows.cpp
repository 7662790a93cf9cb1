/*
 * Reads one statement's rows from libpq one result at a time in single-row mode, and turns the
 * server's error results into DatabaseError. The constructor sends the statement and keeps its
 * first result both as the column description (m_shape) and as the first row. next() then fetches
 * the following results and frees each row that is not the shape. Cells are parsed from the text
 * format by a reading chosen once per column, and the destructor drains what is left so the
 * connection can take the next statement.
 */
#include "store/PostgresRows.h"

#include "store/DatabaseError.h"
#include "store/PostgresStatement.h"

#include <charconv>
#include <libpq-fe.h>

namespace {
// The server's type numbers (pg_type.oid) that are read as something other than text.
enum : Oid {
    kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700,
};

PostgresRows::Reading readingOf(Oid type)
{
    using R = PostgresRows::Reading;
    switch (type) {
    case kInt2: case kInt4: case kInt8: case kOid: return R::Integer;
    case kFloat4: case kFloat8: case kNumeric: return R::Real;
    case kBool: return R::Boolean;
    default: return R::Text;
    }
}

QString collapsed(const char *message) { return QString::fromUtf8(message).simplified(); }
} // namespace

namespace PostgresErrors {
QString Reason(pg_conn *connection, const pg_result *result)
{
    // A result's primary message comes first; without a result, as after a failed send, the
    // connection's last error is used.
    const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return collapsed(primary ? primary : PQerrorMessage(connection));
}

void Throw(pg_conn *connection, const pg_result *result) { throw DatabaseError(Reason(connection, result)); }
} // namespace PostgresErrors

PostgresRows::PostgresRows(pg_conn *connection, const Sql &sql) : m_conn(connection)
{
    const PostgresStatement statement(sql);
    // The last argument asks for text format, so every value arrives as text and cell() parses it.
    if (!PQsendQueryParams(m_conn, statement.text(), statement.count(), statement.types(), statement.values(),
                           nullptr, nullptr, 0))
        PostgresErrors::Throw(m_conn, nullptr);
    // This is set right after sending and before any PQgetResult; otherwise the whole answer would
    // be gathered into one result.
    PQsetSingleRowMode(m_conn);
    m_shape = nextResult();
    m_row = m_shape;
    m_readings.reserve(size_t(PQnfields(m_shape)));
    for (int i = 0; i < PQnfields(m_shape); ++i)
        m_readings.push_back(readingOf(PQftype(m_shape, i)));
}

PostgresRows::~PostgresRows()
{
    // Left before its end: the rest is read and dropped. A cancel request would
    // cost a connection of its own and could reach the server after this statement,
    // stopping the next one instead.
    if (!m_done)
        finish();
    if (m_row != m_shape)
        PQclear(m_row);
    PQclear(m_shape);
}

pg_result *PostgresRows::nextResult()
{
    PGresult *result = PQgetResult(m_conn);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_SINGLE_TUPLE)
        return result;
    m_done = true;
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        finish();
        return result;
    }
    // The reason is taken before the result is freed, and the rest is drained before throwing so
    // the connection stays usable.
    const QString reason = PostgresErrors::Reason(m_conn, result);
    PQclear(result);
    finish();
    throw DatabaseError(reason);
}

// Reads what is left of the statement's answer, so the connection takes the next one.
void PostgresRows::finish()
{
    while (PGresult *rest = PQgetResult(m_conn))
        PQclear(rest);
}

int PostgresRows::columnCount() const { return PQnfields(m_shape); }

QString PostgresRows::columnName(int column) const { return QString::fromUtf8(PQfname(m_shape, column)); }

FieldKind PostgresRows::columnKind(int column) const
{
    switch (PQftype(m_shape, column)) {
    case kInt2: case kInt4: case kInt8: return FieldKind::Integer;
    case kFloat4: case kFloat8: case kNumeric: return FieldKind::Float;
    case kDate: return FieldKind::Date;
    case kTimestamp: case kTimestampTz: return FieldKind::DateTime;
    default: return FieldKind::Text;
    }
}

bool PostgresRows::next()
{
    // The constructor already fetched the first row, so the first call only reports it.
    if (!m_started) {
        m_started = true;
        return PQresultStatus(m_row) == PGRES_SINGLE_TUPLE;
    }
    if (m_row && PQresultStatus(m_row) != PGRES_SINGLE_TUPLE)
        return false;
    if (m_row != m_shape)
        PQclear(m_row);
    // Cleared first so that, if nextResult throws, the destructor does not free this row a second
    // time.
    m_row = nullptr;
    m_row = nextResult();
    return PQresultStatus(m_row) == PGRES_SINGLE_TUPLE;
}

CellValue PostgresRows::cell(int column) const
{
    if (PQgetisnull(m_row, 0, column))
        return {};
    const char *text = PQgetvalue(m_row, 0, column);
    const size_t length = size_t(PQgetlength(m_row, 0, column));
    switch (m_readings[size_t(column)]) {
    case Reading::Integer: {
        CellValue value{.type = CellValue::Type::Integer};
        if (std::from_chars(text, text + length, value.integer).ec == std::errc())
            return value;
        break;
    }
    case Reading::Real: {
        CellValue value{.type = CellValue::Type::Real};
        if (std::from_chars(text, text + length, value.real).ec == std::errc())
            return value;
        break; // a numeric beyond a double's range stays its text
    }
    case Reading::Boolean:
        // Booleans arrive as "t" or "f" and become 1 or 0.
        return {.type = CellValue::Type::Integer, .integer = text[0] == 't'};
    case Reading::Text:
        break;
    }
    // The view points into m_row and holds only until next() frees it.
    return {.type = CellValue::Type::Text, .text = {text, length}};
}
