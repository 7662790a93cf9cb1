// What an update information file announced, as the question to the user and
// the upgrade run need it.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

enum class UpgradeMethod {
    SelfUpgrade = 0,   // download the files and put them in place
    ExternalSetup = 1, // download one setup program that installs the release
    OpenPage = 2,      // open the first address in the browser, download nothing
};

struct UpdateAnnouncement {
    QString release; // the announced date or version, as written
    QString message;
    UpgradeMethod method = UpgradeMethod::SelfUpgrade;
    QStringList files; // addresses, in order
    // File name -> SHA-256 digest (lower-case hex) that its download must
    // have; empty when the file lists no digests.
    QHash<QString, QByteArray> sha256;
};
