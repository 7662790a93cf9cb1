#include "FixedPoint.h"

#include <cmath>
#include <limits>

namespace FixedPoint {

qint64 Nearest(long double value)
{
    if (std::isnan(value))
        return 0;
    // The default rounding mode is to nearest, ties to even (rintl, unlike
    // nearbyintl, does not save and restore the floating-point state).
    const long double rounded = std::rintl(value);
    // 2^63 is exactly representable, so the limits compare without rounding.
    constexpr long double kLimit = 9223372036854775808.0L;
    if (rounded >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (rounded < -kLimit)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}

} // namespace FixedPoint
