// What the HTTP client tells its owner about a transfer, and its settings.
#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

struct TransferHeaders {
    QByteArray rawHeaders; // the lines of the head, joined by CR LF
    QString contentType;
    QString contentLanguage;
    QString contentEncoding;
    QString location;
    qint64 contentLength = -1; // -1 when not announced
    // Instants in seconds since 1970 (UTC); none when missing or unreadable.
    std::optional<qint64> date;
    std::optional<qint64> lastModified;
    std::optional<qint64> expires;
};

struct TransferResult {
    QString contentType;
    qint64 contentLength = -1;
    qint64 bytesRead = 0;
    // The body when it was kept in memory.
    QByteArray body;
    // The finished download when there was an output file: a unique
    // "<name>.<random>.part" beside it, now the receiver's to check and
    // rename (or remove). Its modification time is the server's
    // Last-Modified when one was sent. It is not synced to the disk yet:
    // whoever puts it in place of another file syncs it first.
    QString partFile;
    std::optional<qint64> lastModified;
};

struct HttpProxy {
    enum AccessType {
        Preconfig, // the proxy environment (http_proxy, https_proxy, no_proxy ...)
        Direct,    // no proxy, whatever the environment says
        UseProxy,  // ProxyServer:ProxyPort, except for the hosts of ProxyBypass
    };
    AccessType accessType = Preconfig;
    QString ProxyServer;
    int ProxyPort = 8080;
    // Hosts reached without the proxy, separated by ";".
    QString ProxyBypass = QStringLiteral("127.0.0.1;");
};

struct HttpTimeouts {
    static constexpr int kConnectSeconds = 30;
    static constexpr int kStallSeconds = 60;
    // 0 means the defaults above.
    int connectSeconds = 0;
    // The longest wait for the next bytes of a reply before it counts as lost.
    int stallSeconds = 0;
};

struct HttpCredentials {
    QString userName;
    QString password;
};
