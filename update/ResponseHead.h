// The status line and header fields of an HTTP response, read line by line as
// they arrive, and the values a download needs from them.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

struct ContentLength {
    enum Kind { Absent, Known, Invalid } kind = Absent;
    qint64 value = 0;
};

class ResponseHead {
public:
    static constexpr qsizetype kMaxBytes = 64 * 1024;

    // One line as it came, line end included. True when it ends the head of
    // a final (not 1xx) response; a later status line starts a new head.
    bool addLine(QByteArrayView line);

    int status() const { return m_status; } // -1 before any status line
    bool complete() const { return m_complete; }
    // True once the head grew past kMaxBytes; its further lines are dropped.
    bool overflowed() const { return m_overflowed; }

    // The last value of a field (names in any case); empty when missing.
    QByteArray value(QByteArrayView name) const;
    QList<QByteArray> values(QByteArrayView name) const;
    // Every line of the head without its line end, joined by CR LF.
    QByteArray raw() const;

    ContentLength contentLength() const;
    // The body is sent in chunks, so its end is marked in the stream.
    bool chunked() const;

private:
    struct Field {
        QByteArray name; // lower case
        QByteArray value;
    };
    int m_status = -1;
    bool m_complete = false;
    bool m_overflowed = false;
    qsizetype m_bytes = 0;
    QList<QByteArray> m_lines;
    QList<Field> m_fields;
};

// "HTTP/1.1 200 OK" -> 200; nothing unless the line is an HTTP status line
// with a three-digit code from 100 to 599.
std::optional<int> ParseStatusLine(QByteArrayView line);

// Every Content-Length value must be the same number of at most 18 digits
// ("5, 5" counts as 5); differing or malformed values make it Invalid.
ContentLength ParseContentLength(const QList<QByteArray> &values);

// The realm of a WWW-Authenticate or Proxy-Authenticate value
// ('Basic realm="Updates"' -> "Updates"); the whole value when it has none.
QString RealmOf(QByteArrayView challenge);
