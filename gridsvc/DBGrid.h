// A read-only data grid over a dataset: titles that sort when clicked (with a
// three-state marker), alternating row colours, a marked current row, a footer
// row, and columns that always share out the grid's whole width.
#pragma once
#include "gridsvc/GridColumn.h"

#include <QWidget>
#include <vector>

class DataSource;
class Dataset;
class DBGridSumList;
class FooterBar;
class GridModel;
class QHelpEvent;
class QTableView;
class TitleHeader;

class DBGrid : public QWidget {
    Q_OBJECT
public:
    // The largest sizes the grid takes; a larger one (a hand-edited layout file,
    // say) is cut down to these.
    static constexpr int kMaxColumnWidth = 10000;
    static constexpr int kMaxRowHeight = 1000;
    static constexpr int kMaxRowLines = 50;

    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    QTableView *view() const { return m_view; }
    GridModel *model() const { return m_model; }
    FooterBar *footer() const { return m_footer; }
    // The totals behind the footer; it follows the grid's dataset while active.
    DBGridSumList &sumList() const { return *m_sumList; }
    void setDataSource(DataSource *source);
    Dataset *dataset() const;

    // Columns by their index in the definition; positions count the grid's
    // current left-to-right order, hidden columns included.
    void setColumns(const std::vector<GridColumn> &columns, const std::vector<int> &baseWidths);
    int columnCount() const;
    const GridColumn &column(int index) const;
    int columnPosition(int index) const;
    int columnAt(int position) const;
    void moveColumn(int index, int position);
    // A hidden column keeps the width it comes back with. Widths run from 1 to kMaxColumnWidth.
    int columnWidth(int index) const;
    void setColumnWidth(int index, int width);
    bool isColumnVisible(int index) const;
    void setColumnVisible(int index, bool visible);

    SortMarker sortMarker(int index) const;
    // Only one column carries a marker: setting one clears the others.
    void setSortMarker(int index, SortMarker marker);

    // While on, the columns are stretched together to fill the width, none narrower
    // than its footer text needs while the width allows; switching it
    // off puts back the widths they were stretched from, switching it on takes the
    // current widths as the new ones to stretch from.
    void setAutoFitColWidths(bool on);
    bool autoFitColWidths() const { return m_autoFit; }

    // 0 means the grid's automatic height, and for lines per row one line; both are
    // kept between 0 and kMaxRowHeight or kMaxRowLines.
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }
    void setRowLines(int lines);
    int rowLines() const { return m_rowLines; }
    int dataRowHeight() const;

    // The room that cells, footer cells included, keep on either side of their text.
    int cellTextMargin() const;

    void setHint(const QString &hint);
    QColor footerColor() const { return m_footerColor; }
    void setFooterColor(const QColor &color);
    // The text of a column's footer cell.
    QString footerText(int index) const;
    // After a footer text may have changed: while the columns are fitted, a column
    // widens to show its footer whole (the others make room) as far as the grid's
    // width allows; then the footer repaints.
    void refreshFooter();

    // The layout (column order, widths, sort markers, visibility, row height and
    // lines) in an INI file under the keys "<grid name>.<field name>" and
    // "(Default)". Writing replaces or appends only this grid's keys; a file that
    // cannot be written throws "Unable to write to <file>". The section's other
    // keys stay, unless it is erased first.
    enum class SectionKeys { Keep, Erase };
    void WriteLayoutIni(const QString &fileName, const QString &section, SectionKeys others) const;
    enum RestoreOption {
        rpColIndex = 1, rpColWidths = 2, rpSortMarker = 4, rpColVisible = 8,
        rpRowHeight = 16, rpDropDownRows = 32, rpDropDownWidth = 64,
    };
    static constexpr int kRestoreAll =
        rpColIndex | rpColWidths | rpSortMarker | rpColVisible | rpRowHeight | rpDropDownRows | rpDropDownWidth;
    // Restores what the options ask for (RestoreOption values or'ed together);
    // a missing file, section, key or number leaves that setting as it is, except
    // the row height and lines, which go back to automatic.
    void ReadLayoutIni(const QString &fileName, const QString &section, int options);

signals:
    void titleClick(int column);
    void cellClick();
    void cellDoubleClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTitleClicked(int column);
    void takeWidthsAsBase();
    void fitColumns();
    // The narrowest a column is fitted to.
    int leastWidth(int index) const;
    void syncCurrentRow(int position);
    // A cell's text that does not fit (the view cuts it off with "…") is its tool
    // tip; other cells show the grid's hint.
    bool showCutOffText(const QHelpEvent &help);
    void applyRowHeight();

    QTableView *m_view;
    TitleHeader *m_titles;
    GridModel *m_model;
    FooterBar *m_footer;
    std::vector<SortMarker> m_markers;
    std::vector<int> m_baseWidths;
    DBGridSumList *m_sumList;
    QColor m_footerColor;
    bool m_autoFit = true;
    bool m_fitting = false;
    bool m_syncing = false;
    bool m_titlePressed = false;
    bool m_userResized = false;
    int m_rowHeight = 0;
    int m_rowLines = 0;
};
