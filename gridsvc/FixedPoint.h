// Amounts as whole ten-thousandths in a signed 64-bit integer: totals that add up
// exactly, whatever order the values come in, and that say so when they no
// longer fit.
#pragma once
#include <QString>
#include <QtGlobal>

namespace FixedPoint {
constexpr qint64 kOne = 10000;

// An amount in ten-thousandths, or the mark that it went beyond the 64-bit range
// (±922,337,203,685,477.5807). Out of range it stays so: nothing added or taken
// away afterwards brings back the true amount, only a new count does.
class Amount {
public:
    Amount(qint64 tenThousandths = 0) : m_value(tenThousandths) {}
    static Amount OutOfRange();

    bool outOfRange() const { return m_outOfRange; }
    // The amount in ten-thousandths; 0 when out of range.
    qint64 value() const { return m_value; }
    // The amount as a number (value / 10000).
    double toDouble() const { return double((long double)m_value / kOne); }

    // nearest(amount + tenThousandths), the sum carried in extended precision.
    Amount plus(long double tenThousandths) const;
    // nearest(amount / count), 0 for no count.
    Amount dividedBy(int count) const;

    bool operator==(const Amount &) const = default;

private:
    qint64 m_value = 0;
    bool m_outOfRange = false;
};

// The value in ten-thousandths, read off the double product (so 0.00005 is half
// of one), to be added to a running total.
inline double Scaled(double value) { return value * double(kOne); }

// Rounds to the nearest whole number, halves to the even neighbour; a result
// beyond the 64-bit range (or no number at all) is out of range.
Amount Nearest(long double value);

// nearest(total + value × 10000).
inline Amount Add(const Amount &total, double value) { return total.plus(Scaled(value)); }
} // namespace FixedPoint
