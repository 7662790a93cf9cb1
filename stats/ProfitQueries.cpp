/*
 * Accepts only an optional sign and digits after trimming; digit strings outside the qint64 range
 * fail toLongLong and also give nothing.
 */
#include "stats/ProfitQueries.h"

#include <QRegularExpression>

namespace ProfitQueries {

std::optional<qint64> PeriodNumber(const QString &text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!wholeNumber.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 number = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace ProfitQueries
