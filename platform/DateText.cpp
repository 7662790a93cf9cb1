/*
 * Converts dates to and from the program's text format. Reading accepts only year-month-day joined
 * by hyphens, and rejects any result QDate finds invalid.
 */
#include "platform/DateText.h"

#include "platform/AppError.h"

#include <QRegularExpression>

namespace DateText {

QString FromDate(const QDate &date) { return date.toString(kDateFormat); }

QString FromDateTime(const QDateTime &moment)
{
    // Only an exact midnight drops the time; one second after midnight prints the full time.
    if (moment.time() == QTime(0, 0))
        return FromDate(moment.date());
    return FromDate(moment.date()) + QLatin1Char(' ') + moment.time().toString(QStringLiteral("hh:mm:ss"));
}

std::optional<QDate> ToDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The pattern lets through month 13 or day 31 in a 30-day month; QDate rejects those here.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate ToDateOrThrow(const QString &text)
{
    if (auto date = ToDate(text))
        return *date;
    throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
}

} // namespace DateText
