#include "store/Dialect.h"

#include "store/SqlText.h"

namespace {
// A bound text as the server's "C" collation sees it, so that lower() folds ASCII only.
const QString kBoundText = QStringLiteral("lower(cast(? as text) collate \"C\")");
} // namespace

QString SqliteDialect::textEquals(const QString &column) const { return column + QStringLiteral("=?"); }

// SQLite's like ignores the case of ASCII letters and has no escape character
// unless one is named.
QString SqliteDialect::textLike(const QString &column) const { return column + QStringLiteral(" like ?"); }

QString SqliteDialect::distinctValues(const QString &column, const QString &table) const
{
    // The table's name before the column's keeps SQLite from reading the result
    // column's name (the binary minimum) in the grouping and the order.
    return QStringLiteral("select min(%2.%1 collate binary) as %1 from %2 group by %2.%1 order by %2.%1")
        .arg(SqlText::QuotedName(column), SqlText::QuotedName(table));
}

QString SqliteDialect::datePart(DatePart part, const QString &column) const
{
    const char *format = part == DatePart::Year ? "%Y" : part == DatePart::Month ? "%m" : "%d";
    return QStringLiteral("cast(strftime('%1', %2) as integer)").arg(QLatin1String(format), column);
}

QString PostgresDialect::textEquals(const QString &column) const
{
    return QStringLiteral("lower(%1)=%2").arg(column, kBoundText);
}

// Without ESCAPE '' the server would take "\" as an escape character.
QString PostgresDialect::textLike(const QString &column) const
{
    return QStringLiteral("lower(%1) like %2 escape ''").arg(column, kBoundText);
}

QString PostgresDialect::distinctValues(const QString &column, const QString &table) const
{
    return QStringLiteral("select min(%2.%1) as %1 from %2 group by lower(%2.%1) order by lower(%2.%1)")
        .arg(SqlText::QuotedName(column), SqlText::QuotedName(table));
}

QString PostgresDialect::datePart(DatePart part, const QString &column) const
{
    const char *field = part == DatePart::Year ? "year" : part == DatePart::Month ? "month" : "day";
    return QStringLiteral("cast(extract(%1 from %2) as integer)").arg(QLatin1String(field), column);
}
