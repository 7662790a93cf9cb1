/*
 * Turns an HTTP date header into seconds since 1970-01-01 UTC without any Qt date class.
 * ParseHttpDate trims the text, skips a leading weekday word, and decides whether day, month and
 * year are split by dashes or blanks. It then reads month and day in either order, the year, an
 * optional time of day, and finally subtracts a numeric zone offset. The helpers work on
 * QByteArrayView slices, and daysFromCivil does the calendar arithmetic.
 */
#include "update/HttpDate.h"

#include "update/ByteText.h"

#include <array>
#include <cctype>

namespace {

// monthOf returns the index plus one, so 0 is free to mean that no month matched.
constexpr std::array<const char *, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                               "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr std::array<const char *, 7> kWeekdays{"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// Only the first three letters are compared, ignoring case, so "Sunday,", "SUN" and "sun" all
// match; `word` must be lower case.
bool startsWithWord(QByteArrayView text, const char *word)
{
    if (text.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    }
    return true;
}

// Because matching is by prefix, "November" and "Nov" both give 11.
int monthOf(QByteArrayView field)
{
    for (size_t m = 0; m < kMonths.size(); ++m) {
        if (startsWithWord(field, kMonths[m]))
            return int(m) + 1;
    }
    return 0;
}

// 1 to 9 ASCII digits; nothing otherwise.
std::optional<int> numberOf(QByteArrayView field)
{
    // At most nine digits keeps the value below one billion, so the conversion to int cannot
    // overflow.
    const auto value = DigitsValue(field, 9);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

QByteArrayView trimmedStart(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = ByteSlice(text, 1);
    return text;
}

QByteArrayView trimmed(QByteArrayView text)
{
    text = trimmedStart(text);
    // CR and LF are stripped only at the end, where a header line may keep its line ending.
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.chop(1);
    return text;
}

// Takes the field up to `separator` off the front of `text`, with the blanks after it.
QByteArrayView takeField(QByteArrayView &text, char separator)
{
    // With no separator the whole rest is the field and `text` becomes empty, so every later
    // takeField returns an empty field.
    const qsizetype end = text.indexOf(separator);
    const QByteArrayView field = end < 0 ? text : ByteSlice(text, 0, end);
    text = end < 0 ? QByteArrayView() : trimmedStart(ByteSlice(text, end + 1));
    return field;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
qint64 daysFromCivil(qint64 year, int month, int day)
{
    // Counting years from March makes the leap day the last day of the year. Example: 1994-11-06
    // gives era 4, yearOfEra 394, dayOfYear 250, dayOfEra 144155, and a result of 9075.
    year -= month <= 2;
    // The subtraction of 399 rounds negative years down to their 400-year era (146097 days).
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The constant makes 1970-01-01 come out as 0.
    return era * 146097 + dayOfEra - 719468;
}

// 1900 is not a leap year, and 2000 is.
bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `month` must be 1 to 12; ParseHttpDate calls this only after monthOf returned a non-zero
    // month.
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// "hh:mm:ss"; parts that are not numbers count as 0.
std::optional<qint64> timeOfDay(QByteArrayView field)
{
    // Missing parts stay 0, so "08:49" reads as 08:49:00.
    int parts[3] = {0, 0, 0};
    for (int &part : parts) {
        const QByteArrayView piece = takeField(field, ':');
        part = numberOf(piece).value_or(0);
    }
    // A second of 60 admits a leap second. Larger values reject the whole date instead of being
    // clamped.
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 60)
        return std::nullopt;
    return qint64(parts[0]) * 3600 + parts[1] * 60 + parts[2];
}

// "+hhmm" or "-hhmm" in seconds; 0 for GMT or anything else.
qint64 zoneOffset(QByteArrayView rest)
{
    rest = trimmed(rest);
    // At least five characters, such as "+0130", are needed. "GMT", "UTC" and malformed offsets
    // all give 0.
    if (rest.size() < 5 || (rest[0] != '+' && rest[0] != '-'))
        return 0;
    const auto hours = numberOf(ByteSlice(rest, 1, 2));
    const auto minutes = numberOf(ByteSlice(rest, 3, 2));
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return 0;
    const qint64 offset = qint64(*hours) * 3600 + qint64(*minutes) * 60;
    // Example: "-0500" gives -18000, and ParseHttpDate subtracts it, which moves the instant five
    // hours later.
    return rest[0] == '-' ? -offset : offset;
}

} // namespace

std::optional<qint64> ParseHttpDate(QByteArrayView text)
{
    text = trimmed(text);
    if (text.isEmpty())
        return std::nullopt;
    // Any word that starts with a weekday prefix is skipped up to its first blank, so both "Sun,"
    // and "Sunday," go.
    for (const char *weekday : kWeekdays) {
        if (startsWithWord(text, weekday)) {
            const qsizetype blank = text.indexOf(' ');
            if (blank < 0)
                return std::nullopt;
            text = trimmedStart(ByteSlice(text, blank + 1));
            break;
        }
    }

    const qsizetype firstBlank = text.indexOf(' ');
    const qsizetype dash = text.indexOf('-', 1);
    // The dash form is chosen only when a dash precedes the first blank. "06-Nov-94 08:49:37" uses
    // '-', while "06 Nov 1994" and asctime's "Nov  6" use blanks; takeField swallows doubled
    // blanks.
    const char separator = dash > 0 && (firstBlank < 0 || dash < firstBlank) ? '-' : ' ';

    int month = 0;
    int day = 0;
    QByteArrayView first = takeField(text, separator);
    // A month first means the asctime order. An unreadable day becomes 1, either way.
    if ((month = monthOf(first))) {
        day = numberOf(takeField(text, separator)).value_or(1);
    } else {
        day = numberOf(first).value_or(1);
        month = monthOf(takeField(text, separator));
    }
    if (month == 0)
        return std::nullopt;

    // The year always ends at a blank, even in the dash form. After "06" and "Nov", the text "94
    // 08:49:37 GMT" yields "94".
    QByteArrayView yearField = takeField(text, ' ');
    QByteArrayView timeField;
    std::optional<int> year = numberOf(yearField);
    // In asctime, this field is "08:49:37", which is not a number, so it becomes the time and the
    // next field, "1994", the year.
    if (!year) {
        // The asctime form puts the time of day before the year.
        timeField = yearField;
        year = numberOf(takeField(text, ' '));
        if (!year)
            return std::nullopt;
    }
    // Example: 94 becomes 1994 and 11 becomes 2011. Three-digit years are kept as they are.
    if (*year < 80)
        *year += 2000;
    else if (*year < 100)
        *year += 1900;
    // The day is checked against the real month length, so 29 Feb 1900 is rejected and 29 Feb 2000
    // is accepted.
    if (*year > 9999 || day < 1 || day > daysInMonth(*year, month))
        return std::nullopt;

    // Example: "Sun, 06 Nov 1994 08:49:37 GMT" gives 9075 * 86400 + 31777 = 784111777.
    qint64 seconds = daysFromCivil(*year, month, day) * 86400;
    // The time is taken here only when asctime did not already supply it and a colon remains.
    if (timeField.isEmpty() && text.contains(':'))
        timeField = takeField(text, ' ');
    if (!timeField.isEmpty()) {
        const auto time = timeOfDay(timeField);
        if (!time)
            return std::nullopt;
        seconds += *time;
    }
    // Whatever follows the time, such as "GMT" or "+0200", is read as the zone.
    return seconds - zoneOffset(text);
}
