// One database's copies in a backup folder: what they are named
// (<base name>-yyyyMMdd-HHmmss.db in local time, "-2" and on for more in the
// same second), which files are such copies, newest first, and the removal of
// the oldest. Any other file in the folder is left alone.
#pragma once
#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QString>

class BackupFolder {
public:
    enum class Kind {
        Backup,        // data-20261212-093000.db
        BeforeRestore, // data-before-restore-20261212-093000.db: what a restore replaced
    };

    struct Entry {
        QString path;
        QDateTime made;
        int sequence = 1; // 2 for "-2", ...
        qint64 size = 0;
    };

    BackupFolder(const QString &folder, const QString &databasePath, Kind kind);

    const QString &path() const { return m_folder; }
    // The name of the `sequence`th copy made in the second of `moment`.
    QString fileName(const QDateTime &moment, int sequence) const;
    // The copies in the folder, newest first.
    QList<Entry> list() const;
    // When the newest copy was made; invalid when there is none.
    QDateTime newest() const;
    // Removes all copies but the newest `keep`. A file that cannot be removed
    // stays; the next rotation tries again.
    void keepNewest(int keep) const;

private:
    QString m_folder;
    QString m_prefix;
    QRegularExpression m_pattern;
};
