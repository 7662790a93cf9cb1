// An upgrade run: downloads the announced files one after the other into
// the program's folder, shows them in the progress window, and once the user
// confirms, hands them to the replacement program and closes the program.
// A run that ends any other way leaves nothing behind.
#pragma once
#include "update/FileDigest.h"
#include "update/UpdateAnnouncement.h"
#include "update/UpgradeFolder.h"

#include <QObject>
#include <QPointer>

#include <memory>

class TupAutoUpdater;
class TupAutoUpdaterWizardForm;
struct TransferHeaders;
struct TransferProgress;
struct TransferResult;

class UpgradeRun : public QObject {
    Q_OBJECT
public:
    explicit UpgradeRun(TupAutoUpdater &updater);
    // A run still going when the program closes leaves no files behind.
    ~UpgradeRun() override;

    // Takes the run lock and fetches the first file. False when no run
    // begins: another run holds the lock, or the folder cannot be written
    // (said in an error box).
    bool Start(const UpdateAnnouncement &announcement);
    bool active() const { return m_state != State::Idle; }
    // Ends the run: nothing is installed, its files are removed.
    void Abort();

    // The HTTP client's hooks while the run is active.
    void transferHeaders(const TransferHeaders &headers, bool &continueTransfer);
    void transferProgress(const TransferProgress &progress);
    void transferDone(const TransferResult &result);
    void transferSkipped();
    void transferError(int status);
    void transferLocalError(int error, const QString &reason);
    void transferIncomplete();
    void transferNoConnection();

private:
    enum class State { Idle, Downloading, Finished };

    void DownloadNextFile(bool first);
    void ShowWizard();
    void checkDownload(const TransferResult &result, const QString &name, const FileDigestResult &digest);
    // The lost-file question: Yes skips the file, No ends the run. `number`
    // is the HTTP status or the system's error number.
    void askToSkip(int number, const QString &reason = QString());
    void allFilesHandled();
    void LaunchReplacement();
    void end();
    QString currentName() const;
    bool isProgram(const QString &name) const;

    TupAutoUpdater &m_updater;
    State m_state = State::Idle;
    UpdateAnnouncement m_announcement;
    int m_fileIndex = 0;
    std::unique_ptr<UpgradeFolder> m_folder;
    std::vector<ManifestEntry> m_received;
    bool m_wizardShown = false;
    QPointer<TupAutoUpdaterWizardForm> m_wizard;
    FileDigest m_digest;
};
