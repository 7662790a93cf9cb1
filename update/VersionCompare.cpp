/*
 * Compares version texts as four numeric parts, and falls back to a byte comparison of the whole
 * texts when a part it reaches is not plain digits. It also converts release dates between
 * "month/day/year" text and QDate. partsOf supplies the parts and DigitsValue reads each one.
 */
#include "update/VersionCompare.h"

#include "update/ByteText.h"

#include <QList>

namespace {

constexpr int kParts = 4;
constexpr qsizetype kMaxDigits = 18;

// The text's first four parts; those not there are "0".
QList<QByteArrayView> partsOf(QByteArrayView text)
{
    QList<QByteArrayView> parts;
    qsizetype start = 0;
    // start may equal the size, so a trailing dot still yields an empty last part: "1.2." gives
    // "1", "2", "" and one padded "0". The empty part then forces the byte comparison.
    while (parts.size() < kParts && start <= text.size()) {
        qsizetype dot = text.indexOf('.', start);
        if (dot < 0)
            dot = text.size();
        parts.append(ByteSlice(text, start, dot - start));
        start = dot + 1;
    }
    while (parts.size() < kParts)
        parts.append("0");
    return parts;
}

int sign(int value) { return (value > 0) - (value < 0); }

int compareBytes(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "1.2" is below "1.2a".
    return sign(int(a.size() > b.size()) - int(a.size() < b.size()));
}

} // namespace

int CompareVersions(QByteArrayView a, QByteArrayView b)
{
    const QList<QByteArrayView> left = partsOf(a);
    const QList<QByteArrayView> right = partsOf(b);
    for (int i = 0; i < kParts; ++i) {
        const auto x = DigitsValue(left[i], kMaxDigits);
        const auto y = DigitsValue(right[i], kMaxDigits);
        // Parts are read in order, so a non-numeric part matters only once all earlier parts are
        // equal. "1.x" against "1.2" compares bytes and gives +1, since 'x' follows '2'.
        if (!x || !y)
            return compareBytes(a, b);
        if (*x != *y)
            return *x > *y ? 1 : -1;
    }
    return 0;
}

std::optional<QDate> ParseVersionDate(QByteArrayView text)
{
    const qsizetype first = text.indexOf('/');
    const qsizetype second = first < 0 ? -1 : text.indexOf('/', first + 1);
    if (second < 0)
        return std::nullopt;
    // Month and day allow at most two digits and the year four; QDate then rejects dates such as
    // "2/30/2011".
    const auto month = DigitsValue(ByteSlice(text, 0, first), 2);
    const auto day = DigitsValue(ByteSlice(text, first + 1, second - first - 1), 2);
    const auto year = DigitsValue(ByteSlice(text, second + 1), 4);
    if (!month || !day || !year)
        return std::nullopt;
    const QDate date{int(*year), int(*month), int(*day)};
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString FormatVersionDate(const QDate &date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }
