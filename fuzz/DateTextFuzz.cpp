// Dates as text: whatever a field or a stored value holds, a date read from it
// is written and read back as the same date; and every date the date fields
// can hold (years 1 to 9999) is written as text that reads back.
#include "fuzz/support/Fuzzing.h"
#include "platform/DateText.h"

#include <algorithm>
#include <cstring>

namespace {
void checkReadsBack(const QDate &date)
{
    const QString text = DateText::FromDate(date);
    Fuzzing::Check(DateText::ToDate(text) == date, QStringLiteral("%1 is written as \"%2\", which does not read back")
                                                       .arg(date.toJulianDay())
                                                       .arg(text));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto date = DateText::ToDate(Fuzzing::Text(data, size)))
        checkReadsBack(*date);

    quint32 day = 0;
    std::memcpy(&day, data, std::min(size, sizeof day));
    const qint64 first = QDate(1, 1, 1).toJulianDay();
    const qint64 span = QDate(9999, 12, 31).toJulianDay() - first + 1;
    checkReadsBack(QDate::fromJulianDay(first + day % span));
    return 0;
}
