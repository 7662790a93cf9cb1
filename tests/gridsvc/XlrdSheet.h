// Reads an exported sheet back with python3-xlrd (the system python's package),
// a reader that shares nothing with the program. No encoding is forced on it:
// the file's own code page record decides how its texts read.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class XlrdSheet {
public:
    // xlrd's cell types.
    enum CellType { Empty = 0, Text = 1, Number = 2, Blank = 6 };
    struct Cell {
        int type = Empty;
        QVariant value;
    };

    // On failure error() says why and the sheet is empty.
    explicit XlrdSheet(const QString &path);

    const QString &error() const { return m_error; }
    // The encoding xlrd settled on.
    const QString &encoding() const { return m_encoding; }
    int rowCount() const { return int(m_rows.size()); }
    Cell cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).value.toString(); }
    // The row's cell values as texts up to its last cell (numbers as Qt writes them).
    QStringList rowTexts(int row) const;

private:
    QString m_error;
    QString m_encoding;
    std::vector<std::vector<Cell>> m_rows;
};
