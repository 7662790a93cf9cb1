#include "store/SaleQueries.h"

#include "platform/DateText.h"
#include "store/Dialect.h"
#include "store/SqlText.h"

#include <QStringList>

namespace SaleQueries {
namespace {
using DatePart = Dialect::DatePart;

// The row identity and the sixteen columns by name: on the server "*" would
// bring the identity column a second time.
QString listedColumns()
{
    QStringList names{QStringLiteral("rowid")};
    for (const SaleColumn &column : SaleRecord::Columns())
        names << SqlText::QuotedName(SaleRecord::Name(column.field));
    return names.join(QLatin1Char(','));
}

// Rows come in the order the sales were recorded, as a file lists them; a
// server would otherwise move a changed row to wherever it wrote it.
const QString kRecordedOrder = QStringLiteral(" order by rowid");

QString saleDate() { return SqlText::QuotedName(SaleRecord::Name(SaleField::Date)); }

// day1 holds "yyyy-mm-dd" dates, which sort as the dates do.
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
    Sql sql(QStringLiteral("select %1 from data").arg(listedColumns()));
    addDateConditions(sql, dates, " where ");
    sql.text += kRecordedOrder;
    return sql;
}

Sql Matching(const Dialect &dialect, const Filter &filter)
{
    Sql sql(QStringLiteral("select %1 from data where o='1'").arg(listedColumns()));
    for (const auto &[field, pattern] : filter.patterns) {
        sql.text += QStringLiteral(" and ") + dialect.textLike(SqlText::QuotedName(SaleRecord::Name(field)));
        sql.params << pattern;
    }
    if (filter.dates)
        addDateConditions(sql, {filter.dates->first, filter.dates->second}, " and ");
    sql.text += kRecordedOrder;
    return sql;
}

Sql MonthlyProfit(const Dialect &dialect, qint64 year)
{
    const QString month = dialect.datePart(DatePart::Month, saleDate());
    return Sql(QStringLiteral("select %1 as %2, sum(\"4\") as %3 from data where %4 = ? group by %1 order by 1")
                   .arg(month, kMonth, kProfitSum, dialect.datePart(DatePart::Year, saleDate())),
               {year});
}

Sql DailyProfit(const Dialect &dialect, qint64 year, qint64 month)
{
    return Sql(QStringLiteral("select %1 as %2, sum(\"4\") as %3 from data where %4 = ? and %5 = ?"
                              " group by day1 order by day1")
                   .arg(dialect.datePart(DatePart::Day, saleDate()), kDay, kProfitSum,
                        dialect.datePart(DatePart::Month, saleDate()), dialect.datePart(DatePart::Year, saleDate())),
               {month, year});
}

Sql Insert(const Sale &sale)
{
    QStringList marks;
    QVariantList values;
    for (const SaleColumn &column : SaleRecord::Columns()) {
        marks << QStringLiteral("?");
        // A sale without a date has none; the server takes no empty text for a date.
        const bool noDate = column.field == SaleField::Date && sale.date.isEmpty();
        values << (noDate ? QVariant() : sale.value(column.field));
    }
    return Sql(QStringLiteral("insert into data values (%1)").arg(marks.join(QLatin1Char(','))), values);
}

} // namespace SaleQueries
