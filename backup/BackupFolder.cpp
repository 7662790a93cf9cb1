/*
 * Names, lists and prunes the backup files of one database in one folder. Every name is the
 * database's base name plus a prefix for its kind, a local timestamp, an optional sequence number
 * and .db. fileName writes that form, and the regular expression reads it back, so list() finds
 * only this database's files of this kind. newest() and keepNewest() both work from the
 * newest-first order of list().
 */
#include "backup/BackupFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");
const QString kSuffix = QStringLiteral(".db");
} // namespace

// For shop.db the prefix is "shop-", or "shop-before-restore-" for the other kind. The pattern
// requires digits right after the prefix, so a before-restore file also matches the "shop-*.db"
// filter but never the pattern.
BackupFolder::BackupFolder(const QString &folder, const QString &databasePath, Kind kind)
    : m_folder(folder),
      m_prefix(QFileInfo(databasePath).completeBaseName()
               + (kind == Kind::BeforeRestore ? QStringLiteral("-before-restore-") : QStringLiteral("-"))),
      m_pattern(QRegularExpression::anchoredPattern(QRegularExpression::escape(m_prefix)
                                                    + QStringLiteral("(\\d{8}-\\d{6})(?:-(\\d{1,6}))?")
                                                    + QRegularExpression::escape(kSuffix)))
{
}

QString BackupFolder::fileName(const QDateTime &moment, int sequence) const
{
    const QString stamp = moment.toLocalTime().toString(kStampFormat);
    // Sequence 1 adds nothing. Sequence 3 gives "shop-<stamp>-3.db".
    return m_prefix + stamp + (sequence > 1 ? QStringLiteral("-%1").arg(sequence) : QString()) + kSuffix;
}

QList<BackupFolder::Entry> BackupFolder::list() const
{
    QList<Entry> entries;
    const QFileInfoList files = QDir(m_folder).entryInfoList({m_prefix + QLatin1Char('*') + kSuffix}, QDir::Files);
    for (const QFileInfo &file : files) {
        const QRegularExpressionMatch match = m_pattern.match(file.fileName());
        if (!match.hasMatch())
            continue;
        const QDateTime made = QDateTime::fromString(match.captured(1), kStampFormat);
        const int sequence = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
        // A "-0" or "-1" suffix is never written by fileName, so such a file is skipped. So is a
        // stamp that is not a real moment, such as month 13.
        if (!made.isValid() || (sequence < 2 && !match.captured(2).isEmpty()))
            continue;
        entries.append({file.filePath(), made, sequence, file.size()});
    }
    // Newest first; within the same second, the higher sequence comes first.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.made != b.made ? a.made > b.made : a.sequence > b.sequence;
    });
    return entries;
}

QDateTime BackupFolder::newest() const
{
    const QList<Entry> entries = list();
    return entries.isEmpty() ? QDateTime() : entries.first().made;
}

void BackupFolder::keepNewest(int keep) const
{
    const QList<Entry> entries = list();
    // A negative count is taken as 0, so every listed backup is removed. A file that cannot be
    // removed is left without a report.
    for (qsizetype i = std::max(keep, 0); i < entries.size(); ++i)
        QFile::remove(entries[i].path);
}
