// Splitting web addresses into their parts, for host names in messages and
// file names of downloads. Any text gives parts or an invalid result.
#pragma once
#include <QByteArray>
#include <QString>

struct UrlParts {
    bool valid = false;
    QString scheme; // lower case
    QString host;
    int port = 0;
    QString userName;
    QString password;
    QString path;  // percent escapes decoded
    QString extra; // the query with its "?", as written
};

// An address without "://" is read as "http://" + address. Escapes (%xx) are
// decoded in the host, user name, password and path. Parts longer than their
// limit (scheme 32, host 256, user name and password 128, path and query
// 2,048), a bad port, or a network address without a host make it invalid.
UrlParts CrackUrl(const QString &address);

// The host of the address; empty when the address is invalid.
QString UrlHostName(const QString &address);

// The bytes of the last segment of the path, escapes decoded, without the
// query: "https://h/a/b%20c.exe?x=1" gives "b c.exe".
QByteArray UrlFileNameBytes(const QString &address);
// The same as text (UTF-8).
QString UrlFileName(const QString &address);
