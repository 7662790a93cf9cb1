// The update check: fetches the update information file, compares the
// release it announces with this one and tells or asks the user. A release
// the user wants is handed to the upgrade run through upgradeRunRequested().
#pragma once
#include "update/InfoFile.h"
#include "update/TupCustomHTTP.h"
#include "update/UpdateAnnouncement.h"
#include "update/UpdateSettings.h"

#include <QSet>
#include <QStringList>
#include <QTimer>

class TupAutoUpdater : public TupCustomHTTP {
    Q_OBJECT
public:
    // What ShowMessages shows the user (a bit mask).
    enum MessageKind {
        mAskUpgrade = 1,         // the question before an upgrade
        mConnLost = 2,           // a cut transfer
        mHostUnreachable = 4,    // no answer from the server
        mLostFile = 8,           // a listed file that cannot be downloaded
        mNoInfoFile = 16,        // the server has no information file
        mNoUpdateAvailable = 32, // nothing newer
        mPasswordRequest = 64,   // the password question
    };
    static constexpr int kDefaultMessages = mAskUpgrade | mConnLost | mLostFile | mPasswordRequest;
    static constexpr int kAutoCheckMilliseconds = 10000;

    // Chooses the messages' language from the locale.
    explicit TupAutoUpdater(QObject *parent = nullptr);
    ~TupAutoUpdater() override;

    // Takes the address, versions, automatic check and security settings.
    void apply(const UpdateSettings &settings);

    QString InfoFileURL = QStringLiteral("http://");
    VersionControl versionControl = VersionControl::ByDate;
    QString VersionDate;
    QString VersionNumber;
    int ShowMessages = kDefaultMessages;
    // Where downloads go, and the open database no download may replace.
    QString ProgramFolder;
    QString DatabasePath;

    // One check shortly after start (and again while offline or unreachable).
    void setAutoCheck(bool on);
    bool AutoCheck() const { return m_autoCheck; }
    // Tests shorten the wait before the automatic check.
    void setAutoCheckInterval(int milliseconds);

    // Starts a check unless one is in flight or an upgrade run is active;
    // returns at once, the outcome arrives later.
    void CheckUpdate();
    // Ends the check (or the upgrade run) and closes its windows.
    void AbortUpgrade();
    // True from CheckUpdate until its outcome has been dealt with, the
    // question to the user included.
    bool checkInFlight() const { return m_checkInFlight; }
    // The last accepted announcement's files and method.
    const QStringList &Files() const { return m_files; }
    UpgradeMethod upgradeMethod() const { return m_upgradeMethod; }

    // A newer release was found, before the user is asked; clearing
    // canUpgrade declines it.
    std::function<void(const UpdateAnnouncement &, bool &canUpgrade)> OnBeginUpgrade;
    // The server asked for a password; setting tryAgain sends the request
    // again with HTTPUsername and HTTPPassword without asking the user.
    std::function<void(const QString &realm, bool &tryAgain)> OnPasswordRequest;

signals:
    void laterUpgrade();
    void noUpdateAvailable();
    void noInfoFile();
    void hostUnreachable(const QString &url, const QString &hostName);
    void connLost();
    void aborted();
    // The user wants the release: the upgrade run downloads and installs it.
    void upgradeRunRequested(const UpdateAnnouncement &announcement);

protected:
    // Shows the question window; true only for Yes.
    virtual bool AskUpgrade(const QString &message);
    // Shows the password window; true for OK, which sets HTTPUsername and HTTPPassword.
    virtual bool AskPassword();

private:
    void infoFileDone(const TransferResult &result);
    void infoFileError(int status);
    void noConnection();
    void incomplete();
    void passwordRequest(const QString &realm, bool &tryAgain);
    void offerUpgrade(const UpdateAnnouncement &announcement);
    void handOverToUpgradeRun(const UpdateAnnouncement &announcement);
    void endCheck();
    // Each error box shows once a run: the boxes themselves bring the main
    // window back into focus, which starts the next check.
    void showErrorOnce(int kind, const QString &text);
    void updateTimer();
    void timerTick();
    InfoFileContext context() const;

    QTimer m_timer;
    bool m_autoCheck = false;
    bool m_autoCheckDone = false;
    bool m_autoCheckRunning = false;
    bool m_checkInFlight = false;
    bool m_upgradeRunActive = false;
    QStringList m_files;
    UpgradeMethod m_upgradeMethod = UpgradeMethod::SelfUpgrade;
    // Announcements already put to the user in this run, by release and files.
    QSet<QString> m_answered;
    // Addresses whose password question the user cancelled in this run.
    QSet<QString> m_passwordRefused;
    QSet<int> m_errorsShown;
};
