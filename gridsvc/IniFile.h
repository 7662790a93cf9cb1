// An INI file handled the way private profile files are: "[section]" lines and
// "key=value" lines, names compared without letter case. Setting a key replaces
// its line where it stands or appends it at the end of its section; every other
// line of the file is kept as it was.
#pragma once
#include <QString>
#include <QStringList>

class IniFile {
public:
    // Reads the whole file; a missing or unreadable file reads as empty.
    explicit IniFile(const QString &path);

    // The value with the blanks around it removed; empty when the section or key is missing.
    QString value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void eraseSection(const QString &section);

    // Writes the file (and its folder) back; throws "Unable to write to <path>".
    void save() const;

private:
    struct Range {
        int header = -1; // -1: no such section
        int end = 0;     // the line after the section's last line
    };
    Range sectionRange(const QString &section) const;
    int keyLine(const Range &range, const QString &key) const;

    QString m_path;
    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\n");
};
