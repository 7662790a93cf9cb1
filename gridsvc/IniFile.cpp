#include "gridsvc/IniFile.h"

#include "platform/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Names and values are read as UTF-8; a line in another encoding still has its
// brackets, equals sign and semicolon where ASCII puts them.
QString textOf(const QByteArray &line) { return QString::fromUtf8(line); }

// The name of a "[name]" line, or a null string for any other line.
QString sectionName(const QByteArray &line)
{
    QString trimmed = textOf(line).trimmed();
    if (trimmed.startsWith(QChar(0xFEFF))) // a byte order mark before the first line
        trimmed = trimmed.mid(1).trimmed();
    if (!trimmed.startsWith(u'['))
        return {};
    const qsizetype close = trimmed.indexOf(u']');
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

bool isComment(const QByteArray &line) { return line.trimmed().startsWith(';'); }
} // namespace

IniFile::IniFile(const QString &path) : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            m_lines.push_back({bytes.mid(start), {}});
            break;
        }
        const bool crlf = newline > start && bytes[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? newline - 1 : newline;
        m_lines.push_back({bytes.mid(start, textEnd - start), bytes.mid(textEnd, newline + 1 - textEnd)});
        start = newline + 1;
    }
    // New lines take the end of the file's first line.
    if (!m_lines.empty() && !m_lines.front().end.isEmpty())
        m_lineEnd = m_lines.front().end;
}

IniFile::Range IniFile::sectionRange(const QString &section) const
{
    Range range;
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const QString name = sectionName(m_lines[size_t(i)].text);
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
        const QByteArray &line = m_lines[size_t(i)].text;
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0 && !isComment(line)
            && textOf(line.left(equals)).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    const int line = keyLine(sectionRange(section), key);
    if (line < 0)
        return {};
    const QByteArray &text = m_lines[size_t(line)].text;
    QString value = textOf(text.mid(text.indexOf('=') + 1)).trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

void IniFile::insertLine(int at, const QByteArray &text)
{
    Line line{text, m_lineEnd};
    // After a last line without an end, the new line becomes the last line without one.
    if (at > 0 && m_lines[size_t(at - 1)].end.isEmpty())
        std::swap(line.end, m_lines[size_t(at - 1)].end);
    m_lines.insert(m_lines.begin() + at, line);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray entry = (key + u'=' + value).toUtf8();
    const Range range = sectionRange(section);
    if (range.header < 0) {
        insertLine(int(m_lines.size()), (u'[' + section + u']').toUtf8());
        insertLine(int(m_lines.size()), entry);
        return;
    }
    if (const int line = keyLine(range, key); line >= 0) {
        m_lines[size_t(line)].text = entry;
        return;
    }
    // After the section's last entry, so the blank lines before the next section stay there.
    int after = range.end;
    while (after > range.header + 1 && m_lines[size_t(after - 1)].text.trimmed().isEmpty())
        --after;
    insertLine(after, entry);
}

void IniFile::eraseSection(const QString &section)
{
    const Range range = sectionRange(section);
    if (range.header >= 0)
        m_lines.erase(m_lines.begin() + range.header, m_lines.begin() + range.end);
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
    QByteArray bytes;
    for (const Line &line : m_lines)
        bytes += line.text + line.end;
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw failure;
}
