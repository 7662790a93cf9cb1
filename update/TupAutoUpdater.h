// The update check: fetches the update information file, compares the
// release it announces with this one and tells or asks the user. A release
// the user wants is downloaded by the upgrade run, installed by the
// replacement program after the program has closed, and the program starts
// again with RestartParams as its first argument.
#pragma once
#include "update/InfoFile.h"
#include "update/ProgramPaths.h"
#include "update/ReplacementLaunch.h"
#include "update/TupCustomHTTP.h"
#include "update/UpdateAnnouncement.h"
#include "update/UpdateSettings.h"

#include <QPixmap>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <memory>

class UpgradeRun;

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
    // Which listed files the upgrade run fetches.
    enum MiscFiles {
        mfuAlwaysDownload,      // all of them
        mfuOnlyIfSizeDifferent, // with two or more files, none whose installed copy has the announced size
    };
    // The upgrade run's progress window.
    struct WizardSettings {
        bool Enabled = true;   // without it, no window: the install follows the last download
        bool StayOnTop = true;
        QPixmap Pic118x218;    // replaces the built-in side picture
    };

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
    MiscFiles MiscFilesUpgrade = mfuAlwaysDownload;
    WizardSettings Wizard;
    // The restarted program's first argument.
    QString RestartParams = QStringLiteral("/afterupgrade");
    // The program's file, folder (where downloads go), working folder,
    // arguments and runtime folder.
    ProgramPaths Paths = ProgramPaths::Current();
    // The open database, which no download may replace.
    QString DatabasePath;
    // Starts the replacement program; tests record or run it here.
    ReplacementLaunch::Launcher Launcher = ReplacementLaunch::StartDetached;
    // Replaces the closing of the program once the replacement program runs:
    // by default the window owning this component closes and the program quits.
    std::function<void()> OnDoOwnCloseAppMethod;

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
    bool upgradeRunActive() const;
    // After the main window shows: when the first argument is RestartParams,
    // removes what the upgrade left behind and signals afterRestart(), once.
    void RecognizeRestart();
    // Closes the program for the replacement program (OnDoOwnCloseAppMethod).
    void CloseApplication();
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
    // Every file is in and confirmed: the replacement program starts next.
    void endUpgrade();
    // The program was started again after an upgrade.
    void afterRestart();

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
    bool m_restartRecognized = false;
    std::unique_ptr<UpgradeRun> m_run;
    QStringList m_files;
    UpgradeMethod m_upgradeMethod = UpgradeMethod::SelfUpgrade;
    // Announcements already put to the user in this run, by release and files.
    QSet<QString> m_answered;
    // Addresses whose password question the user cancelled in this run.
    QSet<QString> m_passwordRefused;
    QSet<int> m_errorsShown;
};
