// The update information file: a text with key lines such as "#date=12/19/2011",
// "#url=https://..." and "#message={...}" that announces a release. Reading it
// is a pure function of its bytes and of what is installed here.
#pragma once
#include "update/UpdateAnnouncement.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

enum class VersionControl { ByDate, ByNumber };

struct InfoFileContext {
    VersionControl versionControl = VersionControl::ByDate;
    QString versionDate;   // the running program's release date, "12/19/2011"
    QString versionNumber; // the running program's version, "3.3.2"
    QDate today;           // stands in for an unreadable versionDate
    QString programFolder; // where downloaded files go
    QString databasePath;  // the open database, which no download may replace
    bool allowPlainHttp = false;
};

// The file's keys. Letters of a key may be in any case, and the first
// occurrence anywhere in the text counts.
class InfoFileText {
public:
    explicit InfoFileText(QByteArray bytes);

    // The value after "#name=" up to the first byte below 32, or after
    // "#name={" up to the first "}"; untrimmed. Nothing when the key is missing.
    std::optional<QByteArray> find(QByteArrayView name, bool multiLine) const;
    QByteArray value(QByteArrayView name, bool multiLine = false) const { return find(name, multiLine).value_or(QByteArray()); }

    // The addresses of #url=, #url0=, then #url1= (or the next number after
    // those found), #url2= ... up to the first one missing. Stops once it holds
    // more than `limit` entries.
    QStringList files(int limit) const;

private:
    QByteArray m_text;
    QByteArray m_folded;
};

// The announcement when the file announces a newer release that can be
// installed safely here; nothing otherwise, and for anything doubtful.
std::optional<UpdateAnnouncement> ParseInfoFile(const QByteArray &bytes, const InfoFileContext &context);

// The message as text: UTF-8 when the bytes are valid UTF-8, else GB18030.
QString DecodeInfoMessage(const QByteArray &bytes);
