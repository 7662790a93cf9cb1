#include "gridsvc/FixedPoint.h"

#include <cmath>

namespace FixedPoint {

Amount Amount::OutOfRange()
{
    Amount amount;
    amount.m_outOfRange = true;
    return amount;
}

Amount Amount::plus(long double tenThousandths) const
{
    return m_outOfRange ? *this : Nearest((long double)m_value + tenThousandths);
}

Amount Amount::dividedBy(int count) const
{
    if (m_outOfRange)
        return *this;
    return count ? Nearest((long double)m_value / count) : Amount();
}

Amount Nearest(long double value)
{
    // The default rounding mode is to nearest, ties to even (rintl, unlike
    // nearbyintl, does not save and restore the floating-point state).
    const long double rounded = std::rintl(value);
    // 2^63 is exactly representable, so the limits compare without rounding.
    constexpr long double kLimit = 9223372036854775808.0L;
    if (!(rounded < kLimit && rounded >= -kLimit))
        return Amount::OutOfRange();
    return Amount(qint64(rounded));
}

} // namespace FixedPoint
