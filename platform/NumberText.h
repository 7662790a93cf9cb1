// Numbers as the shopkeeper sees and types them: the general format with at most
// 15 significant digits, and the standard reading with a decimal point.
#pragma once
#include <QString>
#include <optional>

namespace NumberText {

// Shortest general form: no thousands separators, no trailing zeros, exponent
// form ("1E-5", "1.5E20") only for magnitudes below 0.0001 or above 15 integer digits.
// What it writes always reads back: near the largest double the last digit is cut
// off where rounding would pass it (-1.79769313486231E308, not ...232E308).
QString FromDouble(double value, int precision = 15);

// Optional sign, digits with at most one point, optional exponent; blanks around
// are allowed. Nothing else is a number.
std::optional<double> ToDouble(const QString &text);

// As ToDouble, throwing "'text' is not a valid floating point value" otherwise.
double ToDoubleOrThrow(const QString &text);

} // namespace NumberText
