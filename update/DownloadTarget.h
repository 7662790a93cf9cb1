// Where an announced file would land in the program's folder, and whether that
// is a place a download may write to.
#pragma once
#include <QByteArray>
#include <QString>

namespace DownloadTarget {

// A plain name of 1 to 200 bytes of valid UTF-8: no "/", "\", control bytes,
// and neither "." nor "..".
bool IsSafeName(const QByteArray &name);

// True when `name` in `folder` is the database at `databasePath` or one of its
// "-wal", "-shm" and "-journal" files, after resolving links and "..".
bool WouldReplaceDatabase(const QString &name, const QString &folder, const QString &databasePath);

} // namespace DownloadTarget
