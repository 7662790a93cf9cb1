// An INI file handled the way private profile files are: "[section]" lines and
// "key=value" lines, names compared without letter case. Setting a key replaces
// its line where it stands or appends it at the end of its section; every other
// byte of the file is kept as it was, whatever its encoding.
#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

class IniFile {
public:
    // Reads the whole file; a missing or unreadable file reads as empty.
    explicit IniFile(const QString &path);

    // The value with the blanks around it removed; empty when the section or key is missing.
    QString value(const QString &section, const QString &key) const;
    // Lines this writes are UTF-8, with the line end the file uses.
    void setValue(const QString &section, const QString &key, const QString &value);
    void eraseSection(const QString &section);

    // Writes the file (and its folder) back; throws "Unable to write to <path>".
    void save() const;

private:
    // One line as the file holds it: its bytes, and the line end after them
    // (none after a last line that has none).
    struct Line {
        QByteArray text;
        QByteArray end;
    };
    struct Range {
        int header = -1; // -1: no such section
        int end = 0;     // the line after the section's last line
    };
    Range sectionRange(const QString &section) const;
    int keyLine(const Range &range, const QString &key) const;
    void insertLine(int at, const QByteArray &text);

    QString m_path;
    std::vector<Line> m_lines;
    QByteArray m_lineEnd = "\n";
};
