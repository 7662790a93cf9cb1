// The statements the windows run on the sales: the ledger's listings, the
// statistics' profit sums and the insert of a whole sale. What the engines
// spell differently comes from their Dialect.
#pragma once
#include "store/SaleRecord.h"
#include "store/Sql.h"

#include <QDate>

#include <optional>
#include <utility>
#include <vector>

class Dialect;

namespace SaleQueries {
// Sale dates from `from` to `to`, both included; an end not given leaves that
// side open.
struct DateRange {
    std::optional<QDate> from;
    std::optional<QDate> to;
};
// Every sale (within the dates, when given), in the order of the table, each
// with its row identity for edit and delete.
Sql All(const DateRange &dates = {});

// Conditions of a quick query: a "like" pattern for some text fields ("%" and
// "_" keep their meaning), and a range of sale dates, both ends included.
struct Filter {
    std::vector<std::pair<SaleField, QString>> patterns;
    std::optional<std::pair<QDate, QDate>> dates;
};
// The sales the program recorded (flag "1") that meet every condition.
Sql Matching(const Dialect &dialect, const Filter &filter);

// Result columns of the profit sums.
inline const QString kMonth = QStringLiteral("月份");
inline const QString kDay = QStringLiteral("日期");
inline const QString kProfitSum = QStringLiteral("总量");
// Rows kMonth (1-12) and kProfitSum, one per month of the year with sales.
Sql MonthlyProfit(const Dialect &dialect, qint64 year);
// Rows kDay (day of the month) and kProfitSum, one per sale date of the month,
// in date order.
Sql DailyProfit(const Dialect &dialect, qint64 year, qint64 month);

// Adds the sale as a new row, every field given (an empty date as none).
Sql Insert(const Sale &sale);
} // namespace SaleQueries
