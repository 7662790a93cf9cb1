// The rows of one statement on the server, fetched one by one (libpq's
// single-row mode), so that a listing of a million sales never sits in libpq's
// memory beside the dataset's own columns. Values arrive as text and are read as
// the numbers and texts the columns hold.
#pragma once
#include "store/Engine.h"
#include "store/Sql.h"

#include <vector>

struct pg_conn;
struct pg_result;

class PostgresRows : public ResultRows {
public:
    // Sends the statement and waits for its first row (or its end); throws
    // DatabaseError with the server's reason.
    PostgresRows(pg_conn *connection, const Sql &sql);
    ~PostgresRows() override;

    int columnCount() const override;
    QString columnName(int column) const override;
    FieldKind columnKind(int column) const override;
    bool next() override;
    CellValue cell(int column) const override;

    // How a value of a column's server type is read.
    enum class Reading { Integer, Real, Boolean, Text };

private:
    pg_result *nextResult();
    void finish();

    pg_conn *m_conn;
    pg_result *m_shape = nullptr; // the first result: the columns
    pg_result *m_row = nullptr;   // the current row
    bool m_started = false;
    bool m_done = false;
    std::vector<Reading> m_readings;
};

namespace PostgresErrors {
// The server's own words for a failed result, or libpq's when there is no result
// (the connection is gone), on one line.
QString Reason(pg_conn *connection, const pg_result *result);
// Throws DatabaseError with that reason.
[[noreturn]] void Throw(pg_conn *connection, const pg_result *result);
} // namespace PostgresErrors
