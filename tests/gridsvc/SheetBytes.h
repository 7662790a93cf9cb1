// Worksheet bytes seen from the test's side: a builder for the bytes a sheet
// should have and a reader that lists a file's cells, both with their own
// little-endian packing and Qt's GBK codec instead of the program's writer.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

namespace SheetBytes {

class Builder {
public:
    Builder &bof();
    Builder &codePage(int codePage);
    Builder &label(int row, int column, const QString &text);
    Builder &number(int row, int column, double value);
    Builder &rk(int row, int column, int value);
    Builder &blank(int row, int column);
    Builder &eof();
    const QByteArray &bytes() const { return m_bytes; }

private:
    Builder &record(int id, const QByteArray &data);
    QByteArray m_bytes;
};

class Reader {
public:
    struct Cell {
        char kind = ' '; // L label, N number, R rk, B blank
        QString text;    // the label's text, or the number as Qt writes it
    };

    explicit Reader(const QByteArray &bytes);

    bool wellFormed() const { return m_wellFormed; }
    int lastRow() const { return m_cells.empty() ? -1 : m_cells.rbegin()->first.first; }
    Cell cell(int row, int column) const;
    // The kinds of a row's cells, left to right, e.g. "LLNB".
    QString kinds(int row) const;
    QStringList texts(int row) const;

private:
    bool m_wellFormed = false;
    std::map<std::pair<int, int>, Cell> m_cells;
};

} // namespace SheetBytes
