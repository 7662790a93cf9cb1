// Puts checked downloads in place of the installed files, one atomic rename
// each, and can undo what it did: every replaced file is kept as
// "<name>.uOLD" until the upgraded program has started.
#pragma once
#include "replacer/Manifest.h"

#include <string>
#include <vector>

class Installer {
public:
    // `folder` holds the installed files and the downloads; `programName` is
    // the program's own file there.
    Installer(std::string folder, std::string programName);

    // Each entry's "<name>.uTMP" is a regular file of the entry's size and SHA-256.
    bool Check(const std::vector<ManifestEntry> &entries, std::string &error) const;
    // Installs the entries in order, each synced to the disk before its rename
    // and the folder after. On failure nothing stays installed.
    bool Install(const std::vector<ManifestEntry> &entries, std::string &error);
    // Puts back every file installed so far, from its "<name>.uOLD".
    void RollBack();
    // Removes the entries' downloads that are still there.
    void RemoveDownloads(const std::vector<ManifestEntry> &entries) const;

    std::string PathOf(const std::string &name) const { return m_folder + '/' + name; }
    std::string DownloadOf(const std::string &name) const;

private:
    struct Installed {
        std::string name;
        bool replaced; // false: nothing was there before
    };
    bool installOne(const ManifestEntry &entry, std::string &error);

    std::string m_folder;
    std::string m_programName;
    std::vector<Installed> m_installed;
};
