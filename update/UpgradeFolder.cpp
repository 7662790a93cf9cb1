/*
 * Carries out an upgrade run's file work in one folder with POSIX calls on names encoded by
 * QFile::encodeName, reporting failures as errno values and success as 0. The run lock is an flock
 * on a lock file; its descriptor lives in m_lock from TakeRunLock until ReleaseRunLock or
 * destruction. UpgradeRun checks that the folder can be written, clears leftovers, accepts each
 * checked download under its download path, writes the manifest for the replacement program, and
 * removes the run's files when it ends early.
 */
#include "update/UpgradeFolder.h"

#include "replacer/PosixFiles.h"
#include "replacer/UpgradeFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Entries of the folder, files and links (dangling ones too) but no folders.
QStringList fileNames(const QString &folder)
{
    // Hidden and System include dot files and dangling links; folders are left out, so callers
    // only ever unlink.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

UpgradeFolder::UpgradeFolder(QString folder) : m_folder(std::move(folder)) {}

UpgradeFolder::~UpgradeFolder() { ReleaseRunLock(); }

UpgradeFolder::Lock UpgradeFolder::TakeRunLock(int &error)
{
    // A second call while the lock is held returns Taken without opening another descriptor.
    if (m_lock >= 0)
        return Lock::Taken;
    const QString path = m_folder + u'/' + fromView(UpgradeFiles::kLockName);
    // O_NOFOLLOW makes the open fail when the lock file's name is a symbolic link; O_CLOEXEC keeps
    // the descriptor out of exec'd programs unless it is passed on explicitly; 0644 applies only
    // when the file is created.
    const int fd = ::open(encoded(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return Lock::Failed;
    }
    // LOCK_NB returns at once; EWOULDBLOCK means another open of the file holds the lock (Busy),
    // and any other error is Failed. The descriptor is closed in both cases.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Lock::Busy : Lock::Failed;
    }
    m_lock = fd;
    return Lock::Taken;
}

void UpgradeFolder::ReleaseRunLock()
{
    // Closing, never LOCK_UN: a replacement program that was handed a copy
    // of the descriptor keeps the lock.
    if (m_lock >= 0)
        ::close(std::exchange(m_lock, -1));
}

int UpgradeFolder::WriteError() const
{
    // mkostemp fills in the six X's of this copy in place and creates the file exclusively, so an
    // existing file is never reused.
    QByteArray probe = encoded(m_folder + QStringLiteral("/.tallywick-write-test.XXXXXX"));
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    // The creation error, such as EACCES or EROFS, is the answer; a probe that was made is removed
    // at once.
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(probe.constData());
    return 0;
}

void UpgradeFolder::RemoveLeftovers() const
{
    const QString manifest = fromView(UpgradeFiles::kManifestName);
    for (const QString &name : fileNames(m_folder)) {
        const QByteArray bytes = encoded(name);
        // Also catches the manifest's temporary files, which WriteManifest names
        // "<manifest>.XXXXXX". Failed unlinks are ignored.
        if (UpgradeFiles::IsDownloadLeftover(bytes.toStdString()) || name == manifest || name.startsWith(manifest + u'.'))
            ::unlink(encoded(m_folder + u'/' + name).constData());
    }
}

QString UpgradeFolder::DownloadPath(const QString &name) const
{
    return m_folder + u'/' + name + fromView(UpgradeFiles::kDownloadSuffix);
}

QString UpgradeFolder::ManifestPath() const { return m_folder + u'/' + fromView(UpgradeFiles::kManifestName); }

int UpgradeFolder::Accept(const QString &partFile, const QString &name, bool isProgram) const
{
    // stat follows links; replaced stays empty when no file of that name is installed, and
    // InstallMode picks the mode from the flag and that old mode.
    struct stat installed {};
    std::optional<mode_t> replaced;
    if (::stat(encoded(m_folder + u'/' + name).constData(), &installed) == 0)
        replaced = installed.st_mode;
    // A rename keeps the part file's mode (0600), so the mode comes first.
    if (::chmod(encoded(partFile).constData(), UpgradeFiles::InstallMode(isProgram, replaced)) != 0)
        return errno;
    // The part file sits in the same folder, so the rename replaces any earlier download of that
    // name in one step.
    if (::rename(encoded(partFile).constData(), encoded(DownloadPath(name)).constData()) != 0)
        return errno;
    return 0;
}

int UpgradeFolder::WriteManifest(const std::vector<ManifestEntry> &entries) const
{
    // The temporary file sits beside the manifest, so the final rename stays on one file system
    // and replaces the old manifest in one step.
    QByteArray temporary = encoded(ManifestPath() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    const std::string text = Manifest::Write(entries);
    int error = PosixFiles::WriteAll(fd, text.data(), text.size());
    // The data is synced before the rename, so the manifest's name never points at content not yet
    // on disk; a close error counts only when nothing failed earlier.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.constData(), encoded(ManifestPath()).constData()) != 0)
        error = errno;
    // On any failure the temporary file goes and an existing manifest is left untouched.
    if (error) {
        ::unlink(temporary.constData());
        return error;
    }
    // Syncs the folder so the renamed entry itself survives a crash; the result is not checked.
    PosixFiles::SyncFolder(encoded(m_folder).toStdString());
    return 0;
}

void UpgradeFolder::RemoveRunFiles(const QStringList &names) const
{
    // Names never downloaded simply fail to unlink, which is ignored.
    for (const QString &name : names)
        ::unlink(encoded(DownloadPath(name)).constData());
    ::unlink(encoded(ManifestPath()).constData());
}

void UpgradeFolder::RemoveAfterRestart(const QStringList &places) const
{
    const QString old = fromView(UpgradeFiles::kOldSuffix);
    for (const QString &name : fileNames(m_folder)) {
        // The size test keeps a file named only by the suffix.
        if (name.size() > old.size() && name.endsWith(old))
            ::unlink(encoded(m_folder + u'/' + name).constData());
    }
    const QString image = fromView(UpgradeFiles::kReplacerName);
    // The program's folder is always searched as well; a place listed twice is visited twice, and
    // the repeat finds nothing left.
    for (const QString &place : places + QStringList{m_folder}) {
        const QStringList folders = QDir(place).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : folders) {
            const QString folder = place + u'/' + name;
            struct stat status {};
            // lstat keeps a link to a folder from passing as a folder; only real folders with a
            // matching name owned by the current user are touched.
            if (!UpgradeFiles::IsReplacerFolderName(encoded(name).toStdString())
                || ::lstat(encoded(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode)
                || status.st_uid != ::getuid())
                continue;
            // Only ever its one file: anything else in it is not ours to remove.
            ::unlink(encoded(folder + u'/' + image).constData());
            ::rmdir(encoded(folder).constData());
        }
    }
}
