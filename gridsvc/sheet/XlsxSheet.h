// The sheet as an ".xlsx" workbook, written by libxlsxwriter in its constant-
// memory mode (one row in memory, the rest in a temporary file of the system's
// temporary folder): Unicode text, numbers, date cells shown "yyyy-mm-dd", and
// the grid's column widths.
#pragma once
#include "gridsvc/sheet/PendingFile.h"
#include "gridsvc/sheet/SheetWriter.h"

#include <QByteArray>
#include <string>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

class XlsxSheet : public SheetWriter {
public:
    static constexpr int kRowLimit = 1048576;
    // The longest text a cell holds, in UTF-16 code units as the spreadsheet
    // programs count them.
    static constexpr int kMaxTextLength = 32767;

    // The sheet is named `sheetName` when that is a valid name for one.
    XlsxSheet(const QString &path, const QString &sheetName);
    ~XlsxSheet() override;

    void setColumnWidths(const std::vector<int> &pixels) override;
    void label(int row, int column, const QString &text) override;
    void number(int row, int column, double value) override;
    void integer(int row, int column, int64_t value) override { number(row, column, double(value)); }
    // Dates before 1900, which a workbook cannot hold, stay text.
    void date(int row, int column, const QDate &date, const QString &text) override;
    // An empty cell is a cell not written.
    void blank(int, int) override {}
    void commit() override;

private:
    void check(int error) const;
    void checkTemporaryRows() const;

    PendingFile m_file;
    QByteArray m_temporaryFolder;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_dateFormat = nullptr;
    std::string m_utf8;
};
