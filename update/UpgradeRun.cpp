/*
 * Drives one upgrade through the updater's transfer, one announced file at a time. Start takes the
 * folder's run lock, checks that the folder can be written and clears old leftovers;
 * DownloadNextFile fetches each address into its download path. The transfer* methods react to
 * each outcome: a finished download has its size and SHA-256 checked before it is accepted and
 * recorded, a lost one leads to a question whether to skip it, and a cut or missing connection
 * ends the run. Once every file is handled, LaunchReplacement writes the manifest and the
 * replacement program, launches it with the run lock and closes the application. end() is the
 * single teardown.
 */
#include "update/UpgradeRun.h"

#include "update/ReplacementLaunch.h"
#include "update/TupAutoUpdater.h"
#include "update/TupAutoUpdaterWizardForm.h"
#include "update/UpgradeText.h"
#include "update/Url.h"

#include "replacer/ReplacerArguments.h"

#include "platform/MessageBoxes.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

QString reasonOf(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

std::string bytesOf(const QString &path) { return QFile::encodeName(path).toStdString(); }

} // namespace

UpgradeRun::UpgradeRun(TupAutoUpdater &updater) : m_updater(updater) {}

UpgradeRun::~UpgradeRun() { end(); }

bool UpgradeRun::Start(const UpdateAnnouncement &announcement)
{
    // A second Start during a run is refused and changes nothing.
    if (active())
        return false;
    auto folder = std::make_unique<UpgradeFolder>(m_updater.Paths.folder);
    int error = 0;
    // Busy returns quietly: another run holds the lock. Failed keeps TakeRunLock's error, and
    // Taken goes on to the write probe; both errors lead to the same message.
    switch (folder->TakeRunLock(error)) {
    case UpgradeFolder::Lock::Busy:
        return false;
    case UpgradeFolder::Lock::Failed:
        break;
    case UpgradeFolder::Lock::Taken:
        error = folder->WriteError();
        break;
    }
    if (error) {
        // A system-wide installation: this user cannot replace its files.
        ShowUpgradeError(FormatUpgradeText(UpgradeSlot::FolderNotWritable, {m_updater.Paths.folder, reasonOf(error)}));
        return false;
    }
    // Leftovers are removed only once the lock is held, so a run still going in another process
    // keeps its files.
    folder->RemoveLeftovers();
    m_folder = std::move(folder);
    m_announcement = announcement;
    m_received.clear();
    m_state = State::Downloading;
    DownloadNextFile(true);
    return true;
}

void UpgradeRun::Abort() { end(); }

void UpgradeRun::DownloadNextFile(bool first)
{
    const QStringList &files = m_announcement.files;
    if (first) {
        m_fileIndex = 0;
        if (m_updater.Wizard.Enabled)
            ShowWizard();
    } else {
        ++m_fileIndex;
    }
    // An announcement without files lands here on the first call, and allFilesHandled ends the run
    // because nothing was received.
    if (m_fileIndex >= files.size()) {
        allFilesHandled();
        return;
    }
    const QString &address = files[m_fileIndex];
    if (m_wizard)
        m_wizard->ShowFile(address, m_fileIndex + 1, int(files.size()));
    // Listed files may come from caches: their names change with each release.
    m_updater.StartTransfer(address, m_folder->DownloadPath(UrlFileName(address)), true);
}

void UpgradeRun::ShowWizard()
{
    auto *window = new TupAutoUpdaterWizardForm(m_updater.Wizard.Pic118x218, m_updater.Wizard.StayOnTop);
    connect(window, &TupAutoUpdaterWizardForm::abortConfirmed, &m_updater, &TupAutoUpdater::AbortUpgrade);
    // Only once allFilesHandled has set Finished does the finish button launch; earlier clicks do
    // nothing.
    connect(window, &TupAutoUpdaterWizardForm::finishClicked, this, [this] {
        if (m_state == State::Finished)
            LaunchReplacement();
    });
    m_wizard = window;
    // allFilesHandled uses this flag together with m_wizard to tell a wizard that was never shown
    // from one that is already gone.
    m_wizardShown = true;
    window->ShowOver(qobject_cast<QWidget *>(m_updater.parent()));
}

// value() gives an empty string for an index past the list, so no index is read out of range.
QString UpgradeRun::currentName() const { return UrlFileName(m_announcement.files.value(m_fileIndex)); }

// Only the file name part of the program's path is compared, so a download is the program when its
// name matches.
bool UpgradeRun::isProgram(const QString &name) const { return name == QFileInfo(m_updater.Paths.program).fileName(); }

void UpgradeRun::transferHeaders(const TransferHeaders &headers, bool &continueTransfer)
{
    if (m_wizard)
        m_wizard->ShowSize(headers.contentLength);
    // An installed file of the announced size is not fetched again; the
    // program itself always is.
    if (m_updater.MiscFilesUpgrade == TupAutoUpdater::mfuOnlyIfSizeDifferent && headers.contentLength > 0
        && m_announcement.files.size() > 1) {
        const QString name = currentName();
        const QFileInfo installed(m_updater.Paths.folder + u'/' + name);
        if (!isProgram(name) && installed.isFile() && installed.size() == headers.contentLength)
            continueTransfer = false;
    }
}

void UpgradeRun::transferProgress(const TransferProgress &progress)
{
    const auto count = int(m_announcement.files.size());
    // The current file adds its percent divided by the file count: with four files, 50% of the
    // current one adds 50 / 4 = 12 in integer division. The sum is capped at 100.
    const int total = PercentOf(m_fileIndex, count) + progress.percentsDone / count;
    if (m_wizard)
        m_wizard->ShowProgress(progress, std::min(total, 100));
}

void UpgradeRun::transferDone(const TransferResult &result)
{
    const QString name = currentName();
    // The digest is computed in the background; the name is captured now so the check refers to
    // this file, and end() cancels a pending check.
    m_digest.Start(result.partFile, [this, result, name](const FileDigestResult &digest) {
        checkDownload(result, name, digest);
    });
}

void UpgradeRun::checkDownload(const TransferResult &result, const QString &name, const FileDigestResult &digest)
{
    // An unreadable part file is handled like a lost download: the user may skip it.
    if (!digest.ok) {
        QFile::remove(result.partFile);
        askToSkip(digest.error, reasonOf(digest.error));
        return;
    }
    const QByteArray announced = m_announcement.sha256.value(name);
    // The digest must cover exactly the bytes the transfer counted, and must equal the announced
    // digest when the announcement lists one for this name. A mismatch ends the whole run with no
    // offer to skip.
    if (digest.size != result.bytesRead || (!announced.isEmpty() && digest.sha256 != announced)) {
        QFile::remove(result.partFile);
        end();
        ShowUpgradeError(FormatUpgradeText(UpgradeSlot::DamagedFile, {name}));
        return;
    }
    // A failed chmod or rename also offers to skip the file.
    if (const int error = m_folder->Accept(result.partFile, name, isProgram(name))) {
        QFile::remove(result.partFile);
        askToSkip(error, reasonOf(error));
        return;
    }
    // Two addresses with one file name share its download: the later wins.
    const std::string fileName = name.toStdString();
    std::erase_if(m_received, [&](const ManifestEntry &entry) { return entry.name == fileName; });
    // Digest, size and name form the manifest entry the replacement program gets for this file.
    m_received.push_back({digest.sha256.toStdString(), std::uint64_t(digest.size), fileName});
    DownloadNextFile(false);
}

void UpgradeRun::transferSkipped() { DownloadNextFile(false); }

void UpgradeRun::transferError(int status) { askToSkip(status); }

void UpgradeRun::transferLocalError(int error, const QString &reason) { askToSkip(error, reason); }

void UpgradeRun::askToSkip(int number, const QString &reason)
{
    // With lost-file messages turned off, skip stays false and a lost file aborts the upgrade.
    bool skip = false;
    if (m_updater.ShowMessages & TupAutoUpdater::mLostFile) {
        QString text = FormatUpgradeText(UpgradeSlot::LostFile, {currentName()});
        if (!reason.isEmpty()) {
            // The system's reason on a line of its own, under the first paragraph.
            const qsizetype paragraph = text.indexOf(QLatin1String("\n\n"));
            // The reason goes just before the first blank line, or at the end when the text has
            // none.
            text.insert(paragraph < 0 ? text.size() : paragraph, u'\n' + reason);
        }
        // The number is the HTTP status or the system's error number, whichever the caller passed.
        const QString caption = UpgradeText(UpgradeSlot::Error) + QStringLiteral(" #") + QString::number(number);
        skip = MessageBoxes::Ask({caption, text, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No})
            == QMessageBox::Yes;
    }
    // The run can have ended while the question was open; then nothing more is done.
    if (!active())
        return;
    if (skip)
        DownloadNextFile(false);
    else
        m_updater.AbortUpgrade();
}

void UpgradeRun::transferIncomplete()
{
    // The run ends before the message, so its files are removed and the lock is freed while the
    // message is up.
    end();
    if (m_updater.ShowMessages & TupAutoUpdater::mConnLost)
        ShowUpgradeError(UpgradeText(UpgradeSlot::ConnectionLost));
}

void UpgradeRun::transferNoConnection()
{
    end();
    if (m_updater.ShowMessages & TupAutoUpdater::mHostUnreachable)
        ShowUpgradeError(FormatUpgradeText(UpgradeSlot::HostUnreachable, {UrlHostName(m_updater.URL())}));
}

void UpgradeRun::allFilesHandled()
{
    // Happens when every file was skipped, either by the user or because its installed size
    // already matched.
    if (m_received.empty()) {
        end(); // nothing to install
        return;
    }
    // Without a wizard there is no finish button to wait for, so the launch follows at once.
    if (!m_wizardShown) {
        LaunchReplacement();
        return;
    }
    // The wizard was shown but is gone, so no finish button can come and the run ends.
    if (!m_wizard) {
        end();
        return;
    }
    // Only the user's OK goes on; no loop waits here for it.
    m_state = State::Finished;
    m_wizard->ShowFinished();
}

void UpgradeRun::LaunchReplacement()
{
    emit m_updater.endUpgrade();
    const ProgramPaths &paths = m_updater.Paths;
    // Each step runs only when the ones before it succeeded; error holds the first failure.
    int error = m_folder->WriteManifest(m_received);
    ReplacementLaunch::Written written;
    if (!error) {
        written = ReplacementLaunch::Write(ReplacementLaunch::Image(), paths.runtimeFolder, paths.folder);
        error = written.error;
    }
    if (!error) {
        ReplacementRequest request;
        request.program = bytesOf(paths.program);
        request.restartParams = m_updater.RestartParams.toStdString();
        request.method = m_announcement.method == UpgradeMethod::ExternalSetup ? InstallMethod::ExternalSetup
                                                                               : InstallMethod::SelfUpgrade;
        request.manifest = bytesOf(m_folder->ManifestPath());
        request.workingFolder = bytesOf(paths.workingFolder);
        std::vector<std::string> arguments;
        for (const QString &argument : paths.arguments)
            arguments.push_back(argument.toStdString());
        // The restart parameters travel separately in request.restartParams.
        request.programArguments = ReplacerArguments::WithoutRestart(std::move(arguments), request.restartParams);
        // The run lock's descriptor is passed to the launcher; a failed launch removes the written
        // replacement program and is reported below with error.
        if (m_updater.Launcher(ReplacerArguments::Vector(bytesOf(written.path), request), m_folder->runLock(), error) < 0)
            ReplacementLaunch::Remove(written);
    }
    if (error) {
        end();
        ShowUpgradeError(FormatUpgradeText(UpgradeSlot::LaunchFailed, {reasonOf(error)}));
        return;
    }
    // The replacement program holds the run lock and the files now.
    m_state = State::Idle;
    // Idle comes first, so a later end(), from the destructor for instance, leaves the downloads
    // and manifest to the replacement program; the reset closes only this process's copy of the
    // lock descriptor.
    m_folder.reset();
    m_received.clear();
    m_updater.CloseApplication();
}

void UpgradeRun::end()
{
    // Repeated calls do nothing, so Abort followed by the destructor is fine.
    if (!active())
        return;
    m_state = State::Idle;
    // The pending digest check is cancelled before the files go, so it never runs on a removed
    // part file.
    m_digest.Cancel();
    QStringList names;
    for (const ManifestEntry &entry : m_received)
        names << QString::fromStdString(entry.name);
    // Removes the accepted downloads and the manifest; downloads of files never accepted are not
    // in the list.
    m_folder->RemoveRunFiles(names);
    m_folder.reset();
    m_received.clear();
    m_wizardShown = false;
    if (m_wizard)
        m_wizard->CloseQuietly();
}
