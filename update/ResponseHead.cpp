/*
 * Builds an HTTP response head line by line and answers questions about it. addLine restarts on
 * every status line, drops interim 1xx heads, keeps trimmed lines and name/value fields (names
 * lower-cased), and returns true once a blank line ends a final head. value gives a field's last
 * occurrence and values all of them; contentLength and chunked are derived from those.
 * ParseStatusLine, ParseContentLength and RealmOf parse single pieces of text.
 */
#include "update/ResponseHead.h"

#include "update/ByteText.h"

namespace {

// Eighteen digits keep a length below 10^18, within qint64.
constexpr qsizetype kMaxLengthDigits = 18;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && (isBlank(text.front()) || text.front() == '\r' || text.front() == '\n'))
        text = ByteSlice(text, 1);
    while (!text.isEmpty() && (isBlank(text.back()) || text.back() == '\r' || text.back() == '\n'))
        text.chop(1);
    return text;
}

bool equalsFolded(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

bool ResponseHead::addLine(QByteArrayView line)
{
    // A status line anywhere wipes what came before and starts a new head.
    if (const auto status = ParseStatusLine(line)) {
        *this = ResponseHead();
        m_status = *status;
    }
    // Lines are ignored while m_status is negative or once the head is complete.
    if (m_status < 0 || m_complete)
        return false;
    if (trimmed(line).isEmpty()) {
        // Example: "HTTP/1.1 100 Continue" and a blank line reset the head and return false; the
        // 200 head that follows is then collected.
        m_complete = m_status >= 200;
        if (!m_complete) // an interim 1xx answer; the real one follows
            *this = ResponseHead();
        return m_complete;
    }
    // The raw size, line endings included, counts towards kMaxBytes.
    m_bytes += line.size();
    if (m_bytes > kMaxBytes) {
        m_overflowed = true;
        return false;
    }
    const QByteArrayView text = trimmed(line);
    m_lines.append(text.toByteArray());
    const qsizetype colon = text.indexOf(':');
    // colon > 0 skips lines without a name, and the status line, which has no colon.
    if (colon > 0)
        m_fields.append({trimmed(ByteSlice(text, 0, colon)).toByteArray().toLower(),
                         trimmed(ByteSlice(text, colon + 1)).toByteArray()});
    return false;
}

QByteArray ResponseHead::value(QByteArrayView name) const
{
    // Searching from the end makes the last occurrence win.
    for (auto field = m_fields.crbegin(); field != m_fields.crend(); ++field) {
        if (equalsFolded(field->name, name))
            return field->value;
    }
    return QByteArray();
}

QList<QByteArray> ResponseHead::values(QByteArrayView name) const
{
    QList<QByteArray> found;
    for (const Field &field : m_fields) {
        if (equalsFolded(field.name, name))
            found.append(field.value);
    }
    return found;
}

QByteArray ResponseHead::raw() const { return m_lines.join("\r\n"); }

ContentLength ResponseHead::contentLength() const { return ParseContentLength(values("content-length")); }

bool ResponseHead::chunked() const
{
    // The last coding applied decides where the body ends.
    const QList<QByteArray> codings = value("transfer-encoding").split(',');
    // With no such field, the split yields one empty item, so the answer is false.
    return equalsFolded(trimmed(codings.last()), "chunked");
}

std::optional<int> ParseStatusLine(QByteArrayView line)
{
    if (!line.startsWith("HTTP/"))
        return std::nullopt;
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0)
        return std::nullopt;
    // Example: "HTTP/1.1 204 No Content" gives 204. "HTTP/1.1 2045" is rejected because the code
    // is followed by a digit.
    const QByteArrayView code = ByteSlice(line, blank + 1, 3);
    const QByteArrayView after = ByteSlice(line, blank + 4);
    const auto status = DigitsValue(code, 3);
    if (code.size() != 3 || !status || *status < 100 || *status > 599
        || (!after.isEmpty() && !isBlank(after.front()) && after.front() != '\r' && after.front() != '\n'))
        return std::nullopt;
    return int(*status);
}

ContentLength ParseContentLength(const QList<QByteArray> &values)
{
    ContentLength length;
    for (const QByteArray &value : values) {
        for (const QByteArray &item : value.split(',')) {
            const auto number = DigitsValue(trimmed(item), kMaxLengthDigits);
            // "10, 10" is Known 10. "10, 12" or a non-number makes the whole length Invalid.
            if (!number || (length.kind == ContentLength::Known && length.value != *number))
                return {ContentLength::Invalid, 0};
            length = {ContentLength::Known, *number};
        }
    }
    return length;
}

QString RealmOf(QByteArrayView challenge)
{
    const QByteArray folded = challenge.toByteArray().toLower();
    qsizetype at = folded.indexOf("realm=");
    // "realm=" must start the text or follow a blank or comma, so "xrealm=" is passed over.
    while (at > 0 && !isBlank(folded[at - 1]) && folded[at - 1] != ',')
        at = folded.indexOf("realm=", at + 1);
    // Without a realm, the whole trimmed challenge is returned.
    if (at < 0)
        return QString::fromUtf8(trimmed(challenge));
    // The offset found in the lower-cased copy applies to the original, since lower-casing keeps
    // the length.
    QByteArrayView rest = ByteSlice(challenge, at + 6);
    QByteArray realm;
    if (rest.startsWith('"')) {
        // In a quoted realm, a backslash takes the next character literally; an unclosed quote
        // runs to the end.
        for (qsizetype i = 1; i < rest.size() && rest[i] != '"'; ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size())
                ++i;
            realm += rest[i];
        }
    } else {
        for (const char c : rest) {
            if (c == ',' || isBlank(c))
                break;
            realm += c;
        }
    }
    return QString::fromUtf8(realm);
}
