/*
 * Splits an address by hand into scheme, login, host, port, path and query, decoding percent
 * escapes and checking length limits, so any text gives either parts or an invalid result.
 * CrackUrl first finds the scheme and drops the fragment. It then ends the authority at the first
 * "/" or "?" and peels off the login at the last "@". After that, splitHostPort reads the host and
 * port. The file-name functions take only the last path segment, without a full split.
 */
#include "update/Url.h"

namespace {

constexpr qsizetype kSchemeLimit = 32;
constexpr qsizetype kHostLimit = 256;
constexpr qsizetype kLoginLimit = 128;
constexpr qsizetype kPathLimit = 2048;

// Escapes are decoded as UTF-8 bytes, so "%C3%A9" gives one character, not two.
QString decoded(QStringView text) { return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8())); }

bool isSchemeText(QStringView scheme)
{
    // The first character must be an ASCII letter; the unicode() test rejects non-ASCII letters
    // that isLetter accepts.
    if (scheme.isEmpty() || scheme.size() > kSchemeLimit || !scheme[0].isLetter() || scheme[0].unicode() > 127)
        return false;
    for (const QChar c : scheme) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '+'
            || u == '-' || u == '.';
        if (!allowed)
            return false;
    }
    return true;
}

int defaultPort(const QString &scheme)
{
    if (scheme == u"http")
        return 80;
    if (scheme == u"https")
        return 443;
    return 0;
}

// "host", "host:8080", "[::1]:8080"; false for a bad port.
bool splitHostPort(QStringView text, UrlParts &parts)
{
    QStringView host = text;
    QStringView port;
    // A bracketed host may itself hold colons, so only a colon after "]" starts a port:
    // "[::1]:8080" gives host "::1" and port 8080.
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return false;
        host = text.mid(1, close - 1);
        const QStringView after = text.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(u':'))
                return false;
            port = after.mid(1);
        }
    } else if (const qsizetype colon = text.lastIndexOf(u':'); colon >= 0) {
        // Otherwise the last colon splits host from port: "host:8080" gives port text "8080", and
        // "host:" gives an empty port, which keeps the default.
        host = text.left(colon);
        port = text.mid(colon + 1);
    }
    parts.host = decoded(host);
    // parts.scheme must already be set: its default (80, 443, else 0) stays when no port is
    // written.
    parts.port = defaultPort(parts.scheme);
    if (port.isEmpty())
        return true;
    // More than five characters cannot be a port; this limit also keeps value from overflowing in
    // the loop below.
    if (port.size() > 5)
        return false;
    int value = 0;
    for (const QChar c : port) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    // Zero is refused as well, so "host:0" leaves the address invalid.
    if (value < 1 || value > 65535)
        return false;
    parts.port = value;
    return true;
}

} // namespace

UrlParts CrackUrl(const QString &address)
{
    UrlParts parts;
    QString text = address;
    qsizetype separator = text.indexOf(QLatin1String("://"));
    if (separator < 0) {
        text.prepend(QLatin1String("http://"));
        separator = 4;
    }
    const QStringView scheme = QStringView(text).left(separator);
    if (!isSchemeText(scheme))
        return parts;
    parts.scheme = scheme.toString().toLower();

    QStringView rest = QStringView(text).mid(separator + 3);
    // The fragment is cut before any other split, so a "/" or "?" inside it never ends the
    // authority.
    if (const qsizetype hash = rest.indexOf(u'#'); hash >= 0)
        rest = rest.left(hash);
    qsizetype authorityEnd = rest.size();
    for (const char16_t stop : {u'/', u'?'}) {
        const qsizetype at = rest.indexOf(QChar(stop));
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    QStringView authority = rest.left(authorityEnd);
    QStringView pathAndQuery = rest.mid(authorityEnd);
    const qsizetype question = pathAndQuery.indexOf(u'?');
    const QStringView path = question < 0 ? pathAndQuery : pathAndQuery.left(question);
    const QStringView extra = question < 0 ? QStringView() : pathAndQuery.mid(question);

    // The last "@" ends the login, so a password holding "@" still splits correctly; the first ":"
    // separates user name from password.
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QStringView login = authority.left(at);
        const qsizetype colon = login.indexOf(u':');
        parts.userName = decoded(colon < 0 ? login : login.left(colon));
        parts.password = colon < 0 ? QString() : decoded(login.mid(colon + 1));
        authority = authority.mid(at + 1);
    }
    // A bad port returns the parts with valid still false.
    if (!splitHostPort(authority, parts))
        return parts;
    parts.path = decoded(path);
    parts.extra = extra.toString();

    const bool network = parts.scheme != u"file";
    parts.valid = parts.host.size() <= kHostLimit && parts.userName.size() <= kLoginLimit
        && parts.password.size() <= kLoginLimit && parts.path.size() <= kPathLimit && parts.extra.size() <= kPathLimit
        && (!network || !parts.host.isEmpty());
    return parts;
}

QString UrlHostName(const QString &address)
{
    const UrlParts parts = CrackUrl(address);
    return parts.valid ? parts.host : QString();
}

QByteArray UrlFileNameBytes(const QString &address)
{
    QStringView text(address);
    if (const qsizetype separator = text.indexOf(QLatin1String("://")); separator >= 0) {
        text = text.mid(separator + 3);
        // Skip the host: a name comes from the path only.
        const qsizetype pathStart = text.indexOf(u'/');
        const qsizetype question = text.indexOf(u'?');
        if (question >= 0 && (pathStart < 0 || question < pathStart))
            return QByteArray();
        text = pathStart < 0 ? QStringView() : text.mid(pathStart);
    }
    // An address without "://" is treated as a bare path; cutting at "#" and then "?" leaves only
    // the path.
    for (const char16_t stop : {u'#', u'?'}) {
        if (const qsizetype at = text.indexOf(QChar(stop)); at >= 0)
            text = text.left(at);
    }
    // With no "/", lastIndexOf gives -1 and mid(0) keeps the whole text as the name.
    const qsizetype slash = text.lastIndexOf(u'/');
    return QByteArray::fromPercentEncoding(text.mid(slash + 1).toUtf8());
}

QString UrlFileName(const QString &address) { return QString::fromUtf8(UrlFileNameBytes(address)); }
