/*
 * TupAutoUpdater runs update checks on top of TupCustomHTTP. The timer or CheckUpdate fetches the
 * information file, and a parsed announcement is offered to the user and then either opened as a
 * page or handed to an UpgradeRun. The transfer hooks set in the constructor send each outcome to
 * the run while it is active and to the check's own handlers otherwise. m_checkInFlight marks a
 * running check and endCheck clears it. m_answered, m_passwordRefused and m_errorsShown keep a
 * question or message from returning within the object's lifetime.
 */
#include "update/TupAutoUpdater.h"

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "update/OnlineTest.h"
#include "update/TupAutoUpdaterPasswordForm.h"
#include "update/TupAutoUpdaterUpgradeMessageForm.h"
#include "update/UpgradeFolder.h"
#include "update/UpgradeRun.h"
#include "update/UpgradeText.h"
#include "update/Url.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QUrl>

namespace {

QString announcementKey(const UpdateAnnouncement &announcement)
{
    // Release and file list are joined by newlines, so a new release or a changed file list counts
    // as a new announcement.
    return announcement.release + u'\n' + announcement.files.join(u'\n');
}

} // namespace

TupAutoUpdater::TupAutoUpdater(QObject *parent) : TupCustomHTTP(parent), m_run(std::make_unique<UpgradeRun>(*this))
{
    SelectUpgradeLanguage(UpdateLanguage::Auto);
    m_timer.setInterval(kAutoCheckMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &TupAutoUpdater::timerTick);
    // A transfer is the upgrade run's while one is active (no check starts
    // then), else the information file's.
    UpgradeRun &run = *m_run;
    // The lambdas hold the run by reference. The destructor resets m_run only after
    // AbortTransfer().
    OnTransferHeaders = [&run](const TransferHeaders &headers, bool &continueTransfer) {
        if (run.active())
            run.transferHeaders(headers, continueTransfer);
    };
    OnTransferProgress = [&run](const TransferProgress &progress) {
        if (run.active())
            run.transferProgress(progress);
    };
    OnTransferDone = [this, &run](const TransferResult &result) {
        run.active() ? run.transferDone(result) : infoFileDone(result);
    };
    OnTransferSkipped = [&run] {
        if (run.active())
            run.transferSkipped();
    };
    OnTransferError = [this, &run](int status, const QByteArray &) {
        run.active() ? run.transferError(status) : infoFileError(status);
    };
    OnTransferNoConnection = [this, &run] { run.active() ? run.transferNoConnection() : noConnection(); };
    OnTransferIncomplete = [this, &run](const TransferResult &) { run.active() ? run.transferIncomplete() : incomplete(); };
    // With no run active, a local error only ends the check and shows no message.
    OnTransferLocalError = [this, &run](int error, const QString &reason) {
        run.active() ? run.transferLocalError(error, reason) : endCheck();
    };
    OnTransferPasswordRequest = [this](const QString &realm, bool &tryAgain) { passwordRequest(realm, tryAgain); };
}

TupAutoUpdater::~TupAutoUpdater()
{
    m_timer.stop();
    // The run's files go before the transfer that writes one of them stops.
    AbortTransfer();
    m_run.reset();
}

void TupAutoUpdater::setAutoCheck(bool on)
{
    m_autoCheck = on;
    updateTimer();
}

void TupAutoUpdater::setAutoCheckInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

void TupAutoUpdater::apply(const UpdateSettings &settings)
{
    InfoFileURL = settings.InfoFileURL;
    versionControl = settings.versionControl;
    VersionDate = settings.VersionDate;
    VersionNumber = settings.VersionNumber;
    AllowPlainHttp = settings.AllowPlainHttp;
    CAFile = settings.CAFile;
    setAutoCheck(settings.AutoCheck);
}

void TupAutoUpdater::CheckUpdate()
{
    // Cleared so that a check started by hand shows its messages. timerTick sets it again right
    // after calling.
    m_autoCheckRunning = false;
    // Refused while a transfer, a check or an upgrade run is under way.
    if (busy() || m_checkInFlight || m_run->active())
        return;
    m_checkInFlight = true;
    StartTransfer(InfoFileURL, QString(), false);
}

void TupAutoUpdater::AbortUpgrade()
{
    AbortTransfer();
    endCheck();
    m_run->Abort();
    emit aborted();
}

bool TupAutoUpdater::upgradeRunActive() const { return m_run->active(); }

void TupAutoUpdater::RecognizeRestart()
{
    // Runs once per object, and only when the first program argument is RestartParams.
    if (m_restartRecognized || Paths.arguments.value(0) != RestartParams)
        return;
    m_restartRecognized = true;
    // Not while another copy runs an upgrade: its replacement program may
    // need the ".uOLD" files yet.
    UpgradeFolder folder(Paths.folder);
    int error = 0;
    // Leftovers are removed only when the run lock was taken, but afterRestart is emitted either
    // way.
    if (folder.TakeRunLock(error) == UpgradeFolder::Lock::Taken)
        folder.RemoveAfterRestart({Paths.runtimeFolder, QDir::tempPath()});
    emit afterRestart();
}

void TupAutoUpdater::CloseApplication()
{
    // A hook set by the owner replaces the whole closing.
    if (OnDoOwnCloseAppMethod) {
        OnDoOwnCloseAppMethod();
        return;
    }
    // The window's usual closing runs (the login record gets its end time).
    if (auto *window = qobject_cast<QWidget *>(parent()))
        window->close();
    QCoreApplication::quit();
}

InfoFileContext TupAutoUpdater::context() const
{
    InfoFileContext context;
    context.versionControl = versionControl;
    context.versionDate = VersionDate;
    context.versionNumber = VersionNumber;
    context.today = Clock::Today();
    context.programFolder = Paths.folder;
    context.databasePath = DatabasePath;
    context.allowPlainHttp = AllowPlainHttp;
    return context;
}

void TupAutoUpdater::infoFileDone(const TransferResult &result)
{
    const std::optional<UpdateAnnouncement> announcement = ParseInfoFile(result.body, context());
    if (announcement) {
        offerUpgrade(*announcement);
        return;
    }
    emit noUpdateAvailable();
    // The "no newer version" message is only for checks started by hand. An automatic check only
    // emits the signal.
    if (!m_autoCheckRunning)
        showErrorOnce(mNoUpdateAvailable, UpgradeText(UpgradeSlot::NoNewerVersion));
    endCheck();
}

void TupAutoUpdater::offerUpgrade(const UpdateAnnouncement &announcement)
{
    // Put to the user once a run: "Later" holds until a new release is announced.
    const QString key = announcementKey(announcement);
    // An announcement already answered during this object's lifetime ends the check without a
    // question.
    if (m_answered.contains(key)) {
        endCheck();
        return;
    }
    bool canUpgrade = true;
    if (OnBeginUpgrade)
        OnBeginUpgrade(announcement, canUpgrade);
    // The key is recorded before the question, so both a veto by OnBeginUpgrade and "Later" hold
    // for this announcement.
    m_answered.insert(key);
    // The question is asked only when mAskUpgrade is set in ShowMessages. Otherwise the upgrade
    // goes ahead.
    if (!canUpgrade || ((ShowMessages & mAskUpgrade) && !AskUpgrade(announcement.message))) {
        endCheck();
        emit laterUpgrade();
        return;
    }
    if (announcement.method == UpgradeMethod::OpenPage) {
        const QString page = announcement.files.first();
        Desktop::Open(QUrl(page.contains(QLatin1String("://")) ? page : QStringLiteral("http://") + page));
        endCheck();
        return;
    }
    handOverToUpgradeRun(announcement);
}

void TupAutoUpdater::handOverToUpgradeRun(const UpdateAnnouncement &announcement)
{
    m_files = announcement.files;
    m_upgradeMethod = announcement.method;
    // The check ends before the run starts; while the run is active, CheckUpdate refuses anyway.
    endCheck();
    emit upgradeRunRequested(announcement);
    m_run->Start(announcement);
}

void TupAutoUpdater::infoFileError(int)
{
    emit noInfoFile();
    showErrorOnce(mNoInfoFile, UpgradeText(UpgradeSlot::NoInfoFile));
    endCheck();
}

void TupAutoUpdater::noConnection()
{
    const QString host = UrlHostName(URL());
    emit hostUnreachable(URL(), host);
    endCheck();
    if (m_autoCheckRunning) {
        // The automatic check tries again later, silently.
        m_autoCheckDone = false;
        updateTimer();
        return;
    }
    showErrorOnce(mHostUnreachable, FormatUpgradeText(UpgradeSlot::HostUnreachable, {host}));
}

void TupAutoUpdater::incomplete()
{
    emit connLost();
    endCheck();
    showErrorOnce(mConnLost, UpgradeText(UpgradeSlot::ConnectionLost));
}

void TupAutoUpdater::passwordRequest(const QString &realm, bool &tryAgain)
{
    if (OnPasswordRequest)
        OnPasswordRequest(realm, tryAgain);
    // Nothing is asked when the owner's hook already chose to retry, or when password questions
    // are not to be shown.
    if (tryAgain || !(ShowMessages & mPasswordRequest))
        return;
    // A cancelled question is not put again for the same address in this run.
    if (m_passwordRefused.contains(URL()) || !(tryAgain = AskPassword())) {
        m_passwordRefused.insert(URL());
        AbortUpgrade();
    }
}

bool TupAutoUpdater::AskUpgrade(const QString &message)
{
    TupAutoUpdaterUpgradeMessageForm question(message, QApplication::activeWindow());
    return question.exec() == QDialog::Accepted;
}

bool TupAutoUpdater::AskPassword()
{
    // The dialog shows the file name of the current address and starts with the stored user name.
    TupAutoUpdaterPasswordForm question(UrlFileName(URL()), HTTPUsername, QApplication::activeWindow());
    if (question.exec() != QDialog::Accepted)
        return false;
    HTTPUsername = question.UsernameEdit->text();
    HTTPPassword = question.PasswordEdit->text();
    return true;
}

void TupAutoUpdater::endCheck() { m_checkInFlight = false; }

void TupAutoUpdater::showErrorOnce(int kind, const QString &text)
{
    // Each kind is shown at most once per object, and only while its bit is set in ShowMessages. A
    // suppressed kind is not recorded, so it can still show later.
    if (!(ShowMessages & kind) || m_errorsShown.contains(kind))
        return;
    m_errorsShown.insert(kind);
    ShowUpgradeError(text);
}

void TupAutoUpdater::updateTimer()
{
    m_timer.stop();
    // The timer runs only while automatic checks are on and no automatic check has been done yet.
    if (m_autoCheck && !m_autoCheckDone)
        m_timer.start();
}

void TupAutoUpdater::timerTick()
{
    // Offline, the timer keeps ticking until there is a network.
    if (!OnlineTest::IsOnline() || !m_autoCheck)
        return;
    // The check is marked done and the timer stopped before checking, so one automatic check runs.
    // Only noConnection re-arms the timer.
    m_autoCheckDone = true;
    updateTimer();
    CheckUpdate();
    // Set after CheckUpdate, which clears it, so the later outcome handlers treat this check as
    // automatic and stay quiet.
    m_autoCheckRunning = true;
}
