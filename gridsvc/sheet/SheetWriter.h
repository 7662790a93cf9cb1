// One exported sheet being written to its file, cell by cell and row after row,
// in whichever format the file has. Nothing replaces the target file until
// commit() has succeeded; a writer dropped before that leaves no file behind.
// Every failure throws AppError with the reason.
#pragma once
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

class SheetWriter {
public:
    virtual ~SheetWriter() = default;

    // Widths in pixels of the first columns, left to right.
    virtual void setColumnWidths(const std::vector<int> &pixels) = 0;
    // A text longer than a cell of the format holds is cut to fit and counted.
    virtual void label(int row, int column, const QString &text) = 0;
    virtual void number(int row, int column, double value) = 0;
    virtual void integer(int row, int column, int64_t value) = 0;
    // A date; `text` is how the grid shows it, for a format without date cells.
    virtual void date(int row, int column, const QDate &date, const QString &text) = 0;
    virtual void blank(int row, int column) = 0;
    // Completes the file and puts it in the target's place.
    virtual void commit() = 0;

    // The cells whose text was cut to fit.
    int cutTexts() const { return m_cutTexts; }

protected:
    int m_cutTexts = 0;
};
