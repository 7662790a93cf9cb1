// What an upgrade run does in the program's folder: its lock, the check that
// the folder can be written, the downloads it accepts, the manifest it hands
// to the replacement program, and the clean-ups before and after.
#pragma once
#include "replacer/Manifest.h"

#include <QString>
#include <QStringList>

class UpgradeFolder {
public:
    enum class Lock { Taken, Busy, Failed };

    explicit UpgradeFolder(QString folder);
    // Closes the run lock's descriptor, which never unlocks it for a
    // replacement program that shares it.
    ~UpgradeFolder();
    UpgradeFolder(const UpgradeFolder &) = delete;
    UpgradeFolder &operator=(const UpgradeFolder &) = delete;

    // The run lock (flock, exclusive, non-blocking). Busy: another run (or
    // its replacement program) holds it. Failed: see `error`.
    Lock TakeRunLock(int &error);
    int runLock() const { return m_lock; }
    void ReleaseRunLock();

    // 0 when a file can be created in the folder, else the system's error number.
    int WriteError() const;
    // Downloads of earlier runs ("*.uTMP" and their part files) and an old
    // manifest; folders are left alone.
    void RemoveLeftovers() const;

    // "<folder>/<name>.uTMP".
    QString DownloadPath(const QString &name) const;
    QString ManifestPath() const;
    // Gives a checked part file its installed mode and the download's name.
    // 0, or the system's error number.
    int Accept(const QString &partFile, const QString &name, bool isProgram) const;
    // Written whole or not at all, and synced. 0, or the system's error number.
    int WriteManifest(const std::vector<ManifestEntry> &entries) const;
    // The downloads of these names and the manifest.
    void RemoveRunFiles(const QStringList &names) const;

    // After an upgraded program has started: the "*.uOLD" files of the
    // folder, and the folders of earlier replacement programs in `places`
    // (and the program's folder) that only this user could have made.
    void RemoveAfterRestart(const QStringList &places) const;

private:
    QString m_folder;
    int m_lock = -1;
};
