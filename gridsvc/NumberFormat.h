// Number format patterns of the kind "#,##0.00" for footer totals: digit
// placeholders 0 and #, one decimal point, thousands separators, quoted
// literals, and up to three sections "positive;negative;zero".
#pragma once
#include <QString>

namespace NumberFormat {
QString Apply(const QString &pattern, double value);
} // namespace NumberFormat
