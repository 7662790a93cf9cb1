// What an exported sheet holds, row by row: the title, an optional date line,
// the author and time line, the heading rows, one row per record in the
// dataset's order, and the footer texts. Both file formats are written from here.
#pragma once
#include "gridsvc/sheet/SheetLayout.h"

#include <functional>

class Dataset;
class SheetWriter;

// The texts above the headings.
struct SheetTitles {
    QString title;
    QString beginDate; // the date line, when either of the two is not blank
    QString endDate;
    QString userName;  // written behind "制表人："
};

class SheetContent {
public:
    // Told the number of records written so far, after each one.
    using Progress = std::function<void(int records)>;

    // The dataset must be open and stay unchanged while the content is written.
    SheetContent(SheetTitles titles, SheetLayout layout, const Dataset &records);

    const SheetTitles &titles() const { return m_titles; }
    int recordCount() const;
    // The most records a sheet of `rowLimit` rows holds beside the other rows.
    int recordsFitting(int rowLimit) const;

    void writeTo(SheetWriter &writer, const Progress &progress) const;

private:
    int titleLineRows() const;
    int writeTitleLines(SheetWriter &writer) const;
    int writeHeadings(SheetWriter &writer, int row) const;
    int writeRecords(SheetWriter &writer, int row, const Progress &progress) const;
    void writeFooters(SheetWriter &writer, int row) const;

    SheetTitles m_titles;
    SheetLayout m_layout;
    const Dataset &m_records;
};
