/*
 * Formats by working on the text of the absolute value and adding the sign last. Example:
 * -1234567.5 becomes "1234567.500", is trimmed to "1234567.5", takes commas at positions 4 and
 * then 1, and gets its "-".
 */
#include "stats/ChartNumber.h"

#include <cmath>

namespace ChartNumber {

QString Grouped(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    QString digits = QString::number(std::fabs(value), 'f', 3);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const qsizetype integerDigits = point < 0 ? digits.size() : point;
    for (qsizetype at = integerDigits - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    // A value that rounds to zero is shown without a sign.
    if (value < 0 && digits != QLatin1String("0"))
        digits.prepend(QLatin1Char('-'));
    return digits;
}

} // namespace ChartNumber
