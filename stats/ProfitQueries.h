// The statistics statements: profit per month of a year and per sale date of a
// month, with the period read from the text of its box.
#pragma once
#include "store/Sql.h"

#include <optional>

namespace ProfitQueries {

// Rows "月份" (1-12) and "总量" (profit sum), one per month of the year with sales.
Sql Monthly(qint64 year);
// Rows "日期" (day of the month) and "总量", one per sale date of the month, in date order.
Sql Daily(qint64 year, qint64 month);

// The whole number a period box holds (blanks around allowed), or nothing.
std::optional<qint64> PeriodNumber(const QString &text);

} // namespace ProfitQueries
