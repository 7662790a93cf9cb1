// Exports a data grid as it is shown (visible columns, their titles and widths,
// the rows in their current order, the footer texts) to an ".xls" worksheet or,
// for a name ending in ".xlsx", a workbook, then opens the file with the
// desktop's program for it.
#pragma once
#include <QString>
#include <memory>

class DBGrid;
class ExportProgressWindow;
class SheetContent;
struct GridColumn;
struct SheetColumn;

class TDBGridToExcel {
public:
    TDBGridToExcel();
    ~TDBGridToExcel();

    void setDBGrid(const DBGrid *grid) { m_grid = grid; }
    const DBGrid *dbGrid() const { return m_grid; }
    void setShowProgress(bool show) { m_showProgress = show; }
    bool showProgress() const { return m_showProgress; }
    void setTitleName(const QString &text) { m_titleName = text; }
    const QString &titleName() const { return m_titleName; }
    void setBeginDate(const QString &text) { m_beginDate = text; }
    const QString &beginDate() const { return m_beginDate; }
    void setEndDate(const QString &text) { m_endDate = text; }
    const QString &endDate() const { return m_endDate; }
    void setUserName(const QString &text) { m_userName = text; }
    const QString &userName() const { return m_userName; }
    void setFileName(const QString &path) { m_fileName = path; }
    const QString &fileName() const { return m_fileName; }

    // Writes the sheet to FileName and opens it. Nothing happens for a grid without
    // records or a blank file name. An existing file is replaced only when the user
    // agrees, and only once the new sheet is completely written; a sheet that cannot
    // be written throws AppError naming the file, and leaves no partial file behind.
    // A grid with more rows than a sheet holds is refused with a message; texts cut
    // to fit their cells are counted in a message at the end.
    void ExportGrid();

    // A grid column as an export sees it.
    static SheetColumn SheetColumnOf(const GridColumn &column, int width, bool visible);

private:
    bool fitsOnSheet(const SheetContent &content) const;
    bool mayReplaceExistingFile() const;
    int writeFile(const SheetContent &content);
    void showProgressWindow(int records);

    const DBGrid *m_grid = nullptr;
    bool m_showProgress = true;
    QString m_titleName;
    QString m_beginDate;
    QString m_endDate;
    QString m_userName;
    QString m_fileName;
    std::unique_ptr<ExportProgressWindow> m_progress;
};
