// The period boxes of the statistics window: the whole number a box holds.
#pragma once
#include <QString>

#include <optional>

namespace ProfitQueries {
// The whole number a period box holds (blanks around allowed), or nothing.
std::optional<qint64> PeriodNumber(const QString &text);
} // namespace ProfitQueries
