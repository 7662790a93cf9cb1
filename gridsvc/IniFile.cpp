#include "IniFile.h"

#include "AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// The name of a "[name]" line, or a null string for any other line.
QString sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return {};
    const qsizetype close = trimmed.indexOf(u']');
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

bool isComment(const QString &line) { return line.trimmed().startsWith(u';'); }
} // namespace

IniFile::IniFile(const QString &path) : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    if (text.contains(QStringLiteral("\r\n")))
        m_lineEnd = QStringLiteral("\r\n");
    m_lines = text.split(u'\n');
    for (QString &line : m_lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!m_lines.isEmpty() && m_lines.back().isEmpty())
        m_lines.removeLast(); // the end of the last line
}

IniFile::Range IniFile::sectionRange(const QString &section) const
{
    Range range;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString name = sectionName(m_lines[i]);
        if (name.isNull())
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            range.header = i;
    }
    range.end = int(m_lines.size());
    return range;
}

int IniFile::keyLine(const Range &range, const QString &key) const
{
    if (range.header < 0)
        return -1;
    for (int i = range.header + 1; i < range.end; ++i) {
        const QString &line = m_lines[i];
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && !isComment(line) && line.left(equals).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    const int line = keyLine(sectionRange(section), key);
    if (line < 0)
        return {};
    QString text = m_lines[line].mid(m_lines[line].indexOf(u'=') + 1).trimmed();
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    return text;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString entry = key + u'=' + value;
    const Range range = sectionRange(section);
    if (range.header < 0) {
        m_lines << u'[' + section + u']' << entry;
        return;
    }
    if (const int line = keyLine(range, key); line >= 0) {
        m_lines[line] = entry;
        return;
    }
    // After the section's last entry, so the blank lines before the next section stay there.
    int after = range.end;
    while (after > range.header + 1 && m_lines[after - 1].trimmed().isEmpty())
        --after;
    m_lines.insert(after, entry);
}

void IniFile::eraseSection(const QString &section)
{
    const Range range = sectionRange(section);
    if (range.header >= 0)
        m_lines.remove(range.header, range.end - range.header);
}

void IniFile::save() const
{
    const AppError failure(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(m_path)));
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()) || (info.exists() && (!info.isFile() || !info.isWritable())))
        throw failure;
    // Through a new file that replaces the old one, so a failure half-way leaves the old file whole.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw failure;
    QByteArray text;
    for (const QString &line : m_lines)
        text += (line + m_lineEnd).toUtf8();
    if (file.write(text) != text.size() || !file.commit())
        throw failure;
}
