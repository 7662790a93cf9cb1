/*
 * Wraps one prepared SQLite statement. The constructor prepares the UTF-8 text, checks that the
 * statement has exactly as many parameters as there are values, and binds each value by its
 * QVariant type. step and execute then run it, and every failure throws DatabaseError with
 * SQLite's message.
 */
#include "store/SqliteStatement.h"

#include "store/DatabaseError.h"

#include <QDate>

SqliteStatement::SqliteStatement(sqlite3 *db, const Sql &sql) : m_db(db)
{
    const QByteArray text = sql.text.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail();
    // A destructor does not run when a constructor throws, so the statement is finalised here
    // before the exception is rethrown.
    try {
        const int expected = sqlite3_bind_parameter_count(m_stmt);
        if (expected != sql.params.size())
            throw DatabaseError(QStringLiteral("Statement expects %1 values, %2 given")
                                    .arg(expected)
                                    .arg(sql.params.size()));
        // SQLite numbers parameters from 1.
        for (int i = 0; i < sql.params.size(); ++i)
            bind(i + 1, sql.params[i]);
    } catch (...) {
        sqlite3_finalize(m_stmt);
        throw;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

void SqliteStatement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        break;
    case QMetaType::QDate: {
        const QByteArray text = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local text is gone when the
        // case ends.
        rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK)
        fail();
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other code, such as busy after the timeout or a constraint violation, throws; fail never
    // returns.
    fail();
}

void SqliteStatement::execute()
{
    // Steps past any rows until the statement is done, discarding them.
    while (step()) {
    }
}

void SqliteStatement::fail() const
{
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}
