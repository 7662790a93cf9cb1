#include "stats/ProfitQueries.h"

#include <QRegularExpression>

namespace ProfitQueries {

// day1 holds "yyyy-mm-dd" text; SQLite's strftime takes it apart.
Sql Monthly(qint64 year)
{
    return Sql("select cast(strftime('%m', day1) as integer) as 月份, sum(\"4\") as 总量 from data"
               " where cast(strftime('%Y', day1) as integer) = ?"
               " group by strftime('%m', day1) order by 1",
               {year});
}

Sql Daily(qint64 year, qint64 month)
{
    return Sql("select cast(strftime('%d', day1) as integer) as 日期, sum(\"4\") as 总量 from data"
               " where cast(strftime('%m', day1) as integer) = ? and cast(strftime('%Y', day1) as integer) = ?"
               " group by day1 order by day1",
               {month, year});
}

std::optional<qint64> PeriodNumber(const QString &text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!wholeNumber.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 number = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace ProfitQueries
