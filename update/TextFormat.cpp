/*
 * FormatArgument turns its text, integer or real into what a placeholder asks for, and FormatText
 * walks the format once from left to right, giving each recognised placeholder the next argument.
 * %d and %.2d go through padded, which writes an integer's digits with a minimum width. %.1f, and
 * a real shown by %s, use QString::number with one decimal, which ignores the locale.
 */
#include "update/TextFormat.h"

#include <cmath>
#include <algorithm>

QString FormatArgument::asText() const
{
    if (const auto *text = std::get_if<QString>(&m_value))
        return *text;
    if (const auto *number = std::get_if<qint64>(&m_value))
        return QString::number(*number);
    // A real given to %s is written with one decimal, so 2.0 becomes "2.0".
    return QString::number(std::get<double>(m_value), 'f', 1);
}

qint64 FormatArgument::asInteger() const
{
    if (const auto *number = std::get_if<qint64>(&m_value))
        return *number;
    if (const auto *real = std::get_if<double>(&m_value)) {
        // Whole part, as a C conversion would take it, kept inside the range.
        if (std::isnan(*real))
            return 0;
        // Doubles near the qint64 bounds cannot all be converted. 9.2e18 lies just inside
        // ±9.22e18, so 1e19 and infinities become 9200000000000000000 or its negative.
        constexpr double kLimit = 9.2e18;
        return qint64(std::clamp(std::trunc(*real), -kLimit, kLimit));
    }
    // A text argument given to %d: toLongLong gives 0 when the text is not a whole number.
    return std::get<QString>(m_value).toLongLong();
}

double FormatArgument::asReal() const
{
    if (const auto *real = std::get_if<double>(&m_value))
        return *real;
    if (const auto *number = std::get_if<qint64>(&m_value))
        return double(*number);
    return std::get<QString>(m_value).toDouble();
}

namespace {

QString padded(qint64 number, int digits)
{
    // The magnitude is computed as unsigned so that negating the most negative qint64 does not
    // overflow: -(min + 1) fits, and adding 1 in quint64 gives 9223372036854775808.
    QString magnitude = QString::number(number < 0 ? -(number + 1) + quint64(1) : quint64(number));
    // Zeros go between the sign and the digits, so padded(-5, 2) gives "-05" and padded(7, 2)
    // gives "07". Longer numbers are never cut.
    if (magnitude.size() < digits)
        magnitude.prepend(QString(digits - magnitude.size(), u'0'));
    return number < 0 ? u'-' + magnitude : magnitude;
}

} // namespace

QString FormatText(QStringView format, std::initializer_list<FormatArgument> arguments)
{
    static const QString kPlaceholders[] = {QStringLiteral("%s"), QStringLiteral("%d"),
                                            QStringLiteral("%.2d"), QStringLiteral("%.1f")};
    QString out;
    out.reserve(format.size() + 32);
    auto next = arguments.begin();
    qsizetype i = 0;
    while (i < format.size()) {
        if (format[i] != u'%') {
            out += format[i++];
            continue;
        }
        // mid(i) keeps the match from reading past the end. A lone "%" as the last character has
        // no second character and is copied as it is by the branch below.
        if (format.mid(i).startsWith(u"%%")) {
            out += u'%';
            i += 2;
            continue;
        }
        int kind = -1;
        // Candidates are tried in array order and the first match wins. None is a prefix of
        // another, so "%.2d" is never taken for "%d".
        for (int k = 0; k < 4 && kind < 0; ++k) {
            if (format.mid(i).startsWith(kPlaceholders[k]))
                kind = k;
        }
        // An unknown sequence such as "%x", or any placeholder once the arguments run out, copies
        // only the "%" and advances one character, so what follows is copied as plain text.
        if (kind < 0 || next == arguments.end()) {
            out += format[i++];
            continue;
        }
        const FormatArgument &argument = *next++;
        switch (kind) {
        case 0: out += argument.asText(); break;
        case 1: out += padded(argument.asInteger(), 1); break;
        case 2: out += padded(argument.asInteger(), 2); break;
        default: out += QString::number(argument.asReal(), 'f', 1); break;
        }
        i += kPlaceholders[kind].size();
    }
    return out;
}
