// Amounts as whole ten-thousandths in a signed 64-bit integer: totals that add up
// exactly, whatever order the values come in.
#pragma once
#include <QString>
#include <QtGlobal>

namespace FixedPoint {
constexpr qint64 kOne = 10000;

// The value in ten-thousandths, read off the double product (so 0.00005 is half
// of one), to be added to a running total.
inline double Scaled(double value) { return value * double(kOne); }

// Rounds to the nearest whole number, halves to the even neighbour; a result
// beyond the 64-bit range stays at the nearest end of it.
qint64 Nearest(long double value);

// nearest(total + value × 10000), the sum carried in extended precision.
inline qint64 Add(qint64 total, double value) { return Nearest((long double)total + Scaled(value)); }

// The amount as a number (n / 10000).
inline double ToDouble(qint64 amount) { return double((long double)amount / kOne); }
} // namespace FixedPoint
