/*
 * Gathers one new row column by column and writes it with one parameterised INSERT. open learns
 * the column names and kinds, append starts a row, and setFieldValue converts and stores each
 * value. post inserts only the columns that were set; post and cancel both leave the row empty.
 */
#include "store/AppendTable.h"

#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/SqlText.h"

#include <QStringList>

AppendTable::AppendTable(Connection &connection, QObject *parent) : QObject(parent), m_connection(connection) {}

void AppendTable::open()
{
    // LIMIT 0 returns no rows, only the columns.
    const auto columns = m_connection.query(Sql(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(SqlText::QuotedName(m_table))));
    m_columns.clear();
    for (int i = 0; i < columns->columnCount(); ++i)
        m_columns.push_back({columns->columnName(i), columns->columnKind(i), {}, false});
    m_active = true;
}

void AppendTable::append()
{
    if (!m_active)
        throw AppError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    // Values left over from an unposted row are dropped first.
    cancel();
    m_appending = true;
}

AppendTable::Column &AppendTable::column(const QString &name)
{
    // Names match ignoring case; the first match wins.
    for (auto &column : m_columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    throw AppError(QStringLiteral("Field '%1' not found").arg(name));
}

void AppendTable::setFieldValue(const QString &name, const QVariant &value)
{
    if (!m_appending)
        throw AppError(QStringLiteral("Dataset not in edit or insert mode"));
    Column &target = column(name);
    target.pending = FieldKinds::ToStored(target.kind, value);
    target.isSet = true;
}

void AppendTable::post()
{
    if (!m_appending)
        return;
    QStringList names, marks;
    QVariantList values;
    for (const auto &column : m_columns) {
        if (!column.isSet)
            continue;
        names << SqlText::QuotedName(column.name);
        marks << QStringLiteral("?");
        values << column.pending;
    }
    // With no column set, DEFAULT VALUES lets the table fill every column.
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqlText::QuotedName(m_table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(SqlText::QuotedName(m_table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    try {
        m_connection.execute(Sql(sql, values));
    } catch (...) {
        // The row is cleared before rethrowing, so a failed insert leaves nothing pending.
        cancel();
        throw;
    }
    cancel();
    emit afterPost();
}

void AppendTable::cancel()
{
    for (auto &column : m_columns) {
        column.pending = QVariant();
        column.isSet = false;
    }
    m_appending = false;
}
