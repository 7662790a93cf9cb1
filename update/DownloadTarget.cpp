/*
 * Checks names offered for download: IsSafeName hands the bytes to the shared file-name test, and
 * WouldReplaceDatabase compares fully resolved paths so that a name reaching the database through
 * links or ".." is still caught.
 */
#include "update/DownloadTarget.h"

#include "replacer/UpgradeFiles.h"

#include <QDir>
#include <QFileInfo>

namespace DownloadTarget {
namespace {

// The path with links and ".." resolved as far as it exists.
QString resolved(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QString folder = file.absoluteDir().canonicalPath();
    // When even the folder does not exist its canonical path is empty, so the cleaned absolute
    // path is compared instead.
    return folder.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : folder + u'/' + file.fileName();
}

} // namespace

bool IsSafeName(const QByteArray &name) { return UpgradeFiles::IsSafeFileName(name.toStdString()); }

bool WouldReplaceDatabase(const QString &name, const QString &folder, const QString &databasePath)
{
    if (databasePath.isEmpty())
        return false;
    const QString target = resolved(QDir(folder).filePath(name));
    const QString database = resolved(databasePath);
    // Each companion file is resolved on its own, since it may exist when the database path does
    // not, or the reverse; the empty suffix stands for the database itself.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        if (target == resolved(database + QLatin1String(suffix)))
            return true;
    }
    return false;
}

} // namespace DownloadTarget
