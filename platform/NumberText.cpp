#include "platform/NumberText.h"

#include "platform/AppError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace NumberText {
namespace {
// Takes one from the last digit of a row of decimal digits, borrowing as needed.
void lowerLastDigit(std::string &digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '0') {
            --*digit;
            return;
        }
        *digit = '9';
    }
}
} // namespace

QString FromDouble(double value, int precision)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");

    // Round to the wanted significant digits (independent of the C locale), then
    // lay the digits out ourselves.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, precision - 1).ptr;
    const char *e = std::find(buffer, end, 'e');
    int exponent10 = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent10);
    std::string digits;
    for (const char *c = buffer; c != e; ++c)
        if (*c != '.')
            digits += *c;
    // Near the largest double, rounding up can give a number beyond it that no
    // reading accepts; such a value is cut off at its last digit instead.
    double rounded = 0;
    if (std::from_chars(buffer, end, rounded).ec == std::errc::result_out_of_range && exponent10 > 0)
        lowerLastDigit(digits);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Digits before the point when the value is written as 0.ddd × 10^pointPos.
    const int pointPos = exponent10 + 1;
    std::string text = value < 0 ? "-" : "";
    if (pointPos > precision || pointPos < -3) {
        text += digits[0];
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        text += "E" + std::to_string(exponent10);
    } else if (pointPos <= 0) {
        text += "0." + std::string(-pointPos, '0') + digits;
    } else if (static_cast<int>(digits.size()) <= pointPos) {
        text += digits + std::string(pointPos - digits.size(), '0');
    } else {
        text += digits.substr(0, pointPos) + "." + digits.substr(pointPos);
    }
    return QString::fromLatin1(text);
}

std::optional<double> ToDouble(const QString &text)
{
    const QString trimmed = text.trimmed();
    int i = 0;
    const int n = trimmed.size();
    auto isDigit = [&](int k) { return k < n && trimmed[k] >= QLatin1Char('0') && trimmed[k] <= QLatin1Char('9'); };
    if (i < n && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-')))
        ++i;
    int mantissaDigits = 0;
    while (isDigit(i)) { ++i; ++mantissaDigits; }
    if (i < n && trimmed[i] == QLatin1Char('.')) {
        ++i;
        while (isDigit(i)) { ++i; ++mantissaDigits; }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (trimmed[i] == QLatin1Char('e') || trimmed[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-')))
            ++i;
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            ++i;
    }
    if (i != n)
        return std::nullopt;
    const QByteArray latin = trimmed.toLatin1();
    const char *first = latin.constData() + (latin.startsWith('+') ? 1 : 0);
    double value = 0;
    const auto result = std::from_chars(first, latin.constData() + latin.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double ToDoubleOrThrow(const QString &text)
{
    if (auto value = ToDouble(text))
        return *value;
    throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

} // namespace NumberText
