#include "store/SaleQueries.h"

#include "platform/DateText.h"
#include "store/SqlText.h"

#include <QStringList>

namespace SaleQueries {

namespace {
// day1 holds "yyyy-mm-dd" text, which sorts as the dates do.
void addDateConditions(Sql &sql, const DateRange &dates, const char *joiner)
{
    if (dates.from) {
        sql.text += QLatin1String(joiner) + QStringLiteral("day1>=?");
        sql.params << DateText::FromDate(*dates.from);
        joiner = " and ";
    }
    if (dates.to) {
        sql.text += QLatin1String(joiner) + QStringLiteral("day1<=?");
        sql.params << DateText::FromDate(*dates.to);
    }
}
} // namespace

Sql All(const DateRange &dates)
{
    Sql sql("select rowid, * from data ");
    addDateConditions(sql, dates, " where ");
    return sql;
}

Sql Matching(const Filter &filter)
{
    Sql sql("select rowid, * from data where o='1' ");
    for (const auto &[field, pattern] : filter.patterns) {
        sql.text += QStringLiteral(" and %1 like ?").arg(SqlText::QuotedName(SaleRecord::Name(field)));
        sql.params << pattern;
    }
    if (filter.dates)
        addDateConditions(sql, {filter.dates->first, filter.dates->second}, " and ");
    return sql;
}

// day1 holds "yyyy-mm-dd" text; SQLite's strftime takes it apart.
Sql MonthlyProfit(qint64 year)
{
    return Sql("select cast(strftime('%m', day1) as integer) as 月份, sum(\"4\") as 总量 from data"
               " where cast(strftime('%Y', day1) as integer) = ?"
               " group by strftime('%m', day1) order by 1",
               {year});
}

Sql DailyProfit(qint64 year, qint64 month)
{
    return Sql("select cast(strftime('%d', day1) as integer) as 日期, sum(\"4\") as 总量 from data"
               " where cast(strftime('%m', day1) as integer) = ? and cast(strftime('%Y', day1) as integer) = ?"
               " group by day1 order by day1",
               {month, year});
}

Sql Insert(const Sale &sale)
{
    QStringList marks;
    QVariantList values;
    for (const SaleColumn &column : SaleRecord::Columns()) {
        marks << QStringLiteral("?");
        values << sale.value(column.field);
    }
    return Sql(QStringLiteral("insert into data values (%1)").arg(marks.join(QLatin1Char(','))), values);
}

} // namespace SaleQueries
