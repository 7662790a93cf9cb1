// Numbers as the charts write them: thousands grouped with ",", at most three
// decimals and no trailing zeros ("#,##0.###": 1234.5 -> "1,234.5").
#pragma once
#include <QString>

namespace ChartNumber {
QString Grouped(double value);
}
