/*
 * Verifies downloads against manifest entries and swaps them into the folder using POSIX calls.
 * Check reads each download once and compares its type, size and SHA-256 before anything is
 * touched. Install runs installOne for each entry. Each success is recorded in m_installed, which
 * lets RollBack undo the entries newest first. A replaced file is kept under the old suffix, as a
 * hard link or else a synced copy, before the download is renamed over it.
 */
#include "replacer/Installer.h"

#include "replacer/PosixFiles.h"
#include "replacer/UpgradeFiles.h"

#include <QCryptographicHash>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace {

// Closes a descriptor however the function leaves.
class Descriptor {
public:
    // Owns a descriptor that may be negative after a failed open; only a non-negative one is
    // closed.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Gives messages of the form "cannot read <path>: <strerror text>". errno must be captured by the
// caller.
std::string failure(const std::string &what, const std::string &path, int error)
{
    return what + ' ' + path + ": " + std::strerror(error);
}

// Reads the rest of a file into the hash; false on a read error.
bool hashRest(int fd, QCryptographicHash &hash)
{
    // A 1 MiB heap buffer streams files of any size without a large stack.
    std::vector<char> buffer(1 << 20);
    while (true) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        hash.addData(QByteArrayView(buffer.data(), got));
    }
}

// A copy of `from` as `to`, synced, for file systems without hard links.
bool copyFile(const std::string &from, const std::string &to, mode_t mode)
{
    const Descriptor source(open(from.c_str(), O_RDONLY | O_CLOEXEC));
    // O_EXCL and O_NOFOLLOW make the copy fail rather than write through an existing file or
    // symlink; only the permission bits are kept.
    const Descriptor copy(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777));
    if (source.get() < 0 || copy.get() < 0)
        return false;
    std::vector<char> buffer(1 << 20);
    while (true) {
        const ssize_t got = read(source.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || (got > 0 && PosixFiles::WriteAll(copy.get(), buffer.data(), size_t(got)) != 0))
            return false;
        if (got == 0)
            return fsync(copy.get()) == 0;
    }
}

} // namespace

Installer::Installer(std::string folder, std::string programName)
    : m_folder(std::move(folder)), m_programName(std::move(programName))
{
}

std::string Installer::DownloadOf(const std::string &name) const
{
    return PathOf(name) + std::string(UpgradeFiles::kDownloadSuffix);
}

bool Installer::Check(const std::vector<ManifestEntry> &entries, std::string &error) const
{
    for (const ManifestEntry &entry : entries) {
        const std::string download = DownloadOf(entry.name);
        // A symlink at the download's name fails the open instead of being checked through.
        const Descriptor file(open(download.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (file.get() < 0 || fstat(file.get(), &status) != 0) {
            error = failure("cannot read", download, errno);
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            error = download + " is not a file";
            return false;
        }
        // A download of the wrong length fails here without being read.
        if (std::uint64_t(status.st_size) != entry.size) {
            error = download + " has " + std::to_string(status.st_size) + " bytes, not " + std::to_string(entry.size);
            return false;
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hashRest(file.get(), hash)) {
            error = failure("cannot read", download, errno);
            return false;
        }
        // toHex yields lower-case hex, the only form Manifest::Read accepts.
        if (hash.result().toHex().toStdString() != entry.sha256) {
            error = download + " is not the file the manifest lists (SHA-256 differs)";
            return false;
        }
    }
    return true;
}

bool Installer::Install(const std::vector<ManifestEntry> &entries, std::string &error)
{
    for (const ManifestEntry &entry : entries) {
        // Every entry recorded so far is put back; the failing entry has already cleaned up after
        // itself.
        if (!installOne(entry, error)) {
            RollBack();
            return false;
        }
    }
    PosixFiles::SyncFolder(m_folder);
    return true;
}

bool Installer::installOne(const ManifestEntry &entry, std::string &error)
{
    const std::string target = PathOf(entry.name);
    const std::string download = DownloadOf(entry.name);
    const std::string old = target + std::string(UpgradeFiles::kOldSuffix);

    struct stat replaced {};
    // lstat looks at the name itself, so a symlink there is replaced rather than its destination.
    const bool replacing = lstat(target.c_str(), &replaced) == 0;
    if (replacing && S_ISDIR(replaced.st_mode)) {
        error = target + " is a folder";
        return false;
    }
    std::optional<mode_t> replacedMode;
    struct stat followed {};
    // stat follows a symlink to keep its destination's permissions. A dangling link leaves no
    // mode, and InstallMode then decides without one.
    if (replacing && stat(target.c_str(), &followed) == 0)
        replacedMode = followed.st_mode;

    // The new file gets its mode and reaches the disk before it takes the
    // target's name: a rename keeps the mode and may reach the disk first.
    {
        const Descriptor file(open(download.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        const mode_t mode = UpgradeFiles::InstallMode(entry.name == m_programName, replacedMode);
        if (file.get() < 0 || fchmod(file.get(), mode) != 0 || fsync(file.get()) != 0) {
            error = failure("cannot prepare", download, errno);
            return false;
        }
    }
    if (replacing) {
        // A leftover old file is removed first because link fails on an existing name.
        if (unlink(old.c_str()) != 0 && errno != ENOENT) {
            error = failure("cannot remove", old, errno);
            return false;
        }
        // A hard link keeps the installed file without copying. Where linking fails, a copy is
        // made with its permission bits, or 0644 when none were known.
        if (link(target.c_str(), old.c_str()) != 0 && !copyFile(target, old, replacedMode.value_or(0644))) {
            error = failure("cannot keep the installed file as", old, errno);
            unlink(old.c_str());
            return false;
        }
    }
    // rename swaps the target in one step, so the name holds either the old or the new file.
    if (rename(download.c_str(), target.c_str()) != 0) {
        error = failure("cannot install", target, errno);
        if (replacing)
            unlink(old.c_str());
        return false;
    }
    // Only a completed rename is recorded, so RollBack never touches a half-done entry.
    m_installed.push_back({entry.name, replacing});
    return true;
}

void Installer::RollBack()
{
    for (auto installed = m_installed.rbegin(); installed != m_installed.rend(); ++installed) {
        const std::string target = PathOf(installed->name);
        const std::string old = target + std::string(UpgradeFiles::kOldSuffix);
        // A replaced file gets its old copy renamed back; a file that was new is removed.
        const int rc = installed->replaced ? rename(old.c_str(), target.c_str()) : unlink(target.c_str());
        // Reported and skipped, so the remaining entries are still restored.
        if (rc != 0)
            std::fprintf(stderr, "tallywick-replacer: cannot put back %s: %s\n", target.c_str(), std::strerror(errno));
    }
    m_installed.clear();
    PosixFiles::SyncFolder(m_folder);
}

void Installer::RemoveDownloads(const std::vector<ManifestEntry> &entries) const
{
    for (const ManifestEntry &entry : entries)
        unlink(DownloadOf(entry.name).c_str());
}
