/*
 * Handles the replacement program embedded as a Qt resource. Image reads it once; Write puts it in
 * a fresh private folder, reads it back, and removes everything on any error; StartDetached hands
 * the argument vector to Spawn. Remove undoes Write.
 */
#include "update/ReplacementLaunch.h"

#include "replacer/PosixFiles.h"
#include "replacer/Spawn.h"
#include "replacer/UpgradeFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

// Resources of a static library are registered by hand (outside any namespace).
static void registerImage() { Q_INIT_RESOURCE(replacer); }

namespace ReplacementLaunch {
namespace {

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

QString replacerName() { return QString::fromUtf8(UpgradeFiles::kReplacerName.data(), qsizetype(UpgradeFiles::kReplacerName.size())); }

// A failing statvfs counts as a file system that runs programs.
bool mountedWithoutExecute(const QString &folder)
{
    struct statvfs status {};
    return ::statvfs(encoded(folder).constData(), &status) == 0 && (status.f_flag & ST_NOEXEC);
}

// 0 when the file holds exactly `bytes`.
int compare(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return EIO;
    // Reading one byte more than expected makes a longer file compare unequal, as does a shorter
    // one. Every failure reports EIO.
    return file.read(bytes.size() + 1) == bytes ? 0 : EIO;
}

} // namespace

QByteArray Image()
{
    static const QByteArray image = [] {
        registerImage();
        QFile file(QStringLiteral(":/update/tallywick-replacer"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return image;
}

Written Write(const QByteArray &image, const QString &runtimeFolder, const QString &programFolder)
{
    Written written;
    const bool hidden = mountedWithoutExecute(runtimeFolder);
    const QString prefix = QString::fromUtf8(UpgradeFiles::kReplacerFolderPrefix.data(),
                                             qsizetype(UpgradeFiles::kReplacerFolderPrefix.size()));
    // When `hidden` is set, a dot folder in the program's folder is used instead.
    QByteArray folder = encoded((hidden ? programFolder + QStringLiteral("/.") : runtimeFolder + u'/') + prefix
                                + QStringLiteral("XXXXXX"));
    // An empty image fails with ENOENT before anything is created.
    if (image.isEmpty()) {
        written.error = ENOENT;
        return written;
    }
    // mkdtemp replaces the XXXXXX in place, which is why `folder` is a writable QByteArray.
    if (!::mkdtemp(folder.data())) {
        written.error = errno;
        return written;
    }
    written.folder = QFile::decodeName(folder);
    written.path = written.folder + u'/' + replacerName();
    // O_EXCL and O_NOFOLLOW make the open fail rather than reuse or follow anything already at
    // that path.
    const int fd = ::open(encoded(written.path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0) {
        written.error = errno;
    } else {
        written.error = PosixFiles::WriteAll(fd, image.constData(), size_t(image.size()));
        // A close error is recorded only when writing succeeded, so the first error is the one
        // kept.
        if (::close(fd) != 0 && !written.error)
            written.error = errno;
    }
    if (!written.error)
        written.error = compare(written.path, image);
    // On failure, Written keeps the folder and path it removed.
    if (written.error)
        Remove(written);
    return written;
}

void Remove(const Written &written)
{
    // An empty folder means mkdtemp never ran, so there is nothing to remove.
    if (written.folder.isEmpty())
        return;
    ::unlink(encoded(written.path).constData());
    ::rmdir(encoded(written.folder).constData());
}

pid_t StartDetached(const std::vector<std::string> &argv, int runLock, int &error)
{
    return Spawn::Start(argv, {true, runLock}, error);
}

} // namespace ReplacementLaunch
