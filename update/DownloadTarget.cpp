#include "update/DownloadTarget.h"

#include <QDir>
#include <QFileInfo>

namespace DownloadTarget {
namespace {

constexpr qsizetype kNameLimit = 200;

// The path with links and ".." resolved as far as it exists.
QString resolved(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : folder + u'/' + file.fileName();
}

} // namespace

bool IsSafeName(const QByteArray &name)
{
    if (name.isEmpty() || name.size() > kNameLimit || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\')
            return false;
    }
    return name.isValidUtf8();
}

bool WouldReplaceDatabase(const QString &name, const QString &folder, const QString &databasePath)
{
    if (databasePath.isEmpty())
        return false;
    const QString target = resolved(QDir(folder).filePath(name));
    const QString database = resolved(databasePath);
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        if (target == resolved(database + QLatin1String(suffix)))
            return true;
    }
    return false;
}

} // namespace DownloadTarget
