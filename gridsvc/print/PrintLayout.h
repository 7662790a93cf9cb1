// One print-out of a grid laid out on pages: the frame every page shares (fonts
// and heights in dots, column widths, header and footer, text area), the plan of
// each page, and the printed footer sums. It is built a small step at a time and
// paints any finished page on demand, as long as the grid's rows have not
// changed since.
#pragma once
#include "gridsvc/print/CellText.h"
#include "gridsvc/print/PagePlanner.h"
#include "gridsvc/print/PageText.h"
#include "gridsvc/print/PrintedGrid.h"
#include "gridsvc/print/PrintedWidths.h"
#include "gridsvc/print/RichText.h"
#include "gridsvc/print/TextBlockLayout.h"

#include <QDateTime>
#include <QRect>
#include <memory>
#include <optional>

class QPainter;

// What a run prints besides the grid; the text blocks already have their
// substitutes applied.
struct PrintJob {
    PrintSettings settings;
    TPageText pageHeader;
    TPageText pageFooter;
    RichText beforeGridText;
    RichText afterGridText;
    QDateTime moment;
};

// Everything about the pages that does not change from page to page; all
// lengths in layout units (dots, or enlarged dots while the grid is scaled).
struct LayoutFrame {
    PageDevice device;
    PageGeometry geometry;
    PrintOptions options;
    std::vector<PrintedColumn> columns;
    PrintedLook look;
    PrintedWidths fit;
    std::optional<CellText> cells, titles, footers, headerText, footerText;
    int defaultRowHeight = 0;
    int columnTitleHeight = 0;
    int printTitleHeight = 0;
    QString printTitle;
    CellText::Wrap cellWrap = CellText::Wrap::None;
    // Rows grow to show their cells' wrapped lines.
    bool stretchRows = false;
    QRect headerRect, footerRect, textRect;
    TPageText pageHeader, pageFooter;
    PageMacros macros;
    bool needsPageTotal = false;
    std::unique_ptr<TextBlockLayout> before, after;

    int titlesHeight() const { return printTitleHeight + columnTitleHeight; }
};

// Shared: a run, and a preview that shows the pages after the run, hold it.
class PrintLayout : public RowSource, public std::enable_shared_from_this<PrintLayout> {
public:
    // Refuses, with a message for the user (AppError), a grid without visible
    // columns and negative margins; margins that leave no room for a row are
    // refused once the frame is known, still before any page is laid out.
    PrintLayout(std::shared_ptr<const PrintedGrid> grid, PrintJob job, const PageDevice &device);
    ~PrintLayout() override;

    // One small step of the work; false once everything is laid out.
    bool step();
    bool done() const { return m_planner && m_planner->done(); }
    // Pages whose plan is complete (all pages once done).
    int finishedPages() const;
    const std::vector<PagePlan> &pages() const;
    // Pages are printed only when every page is known: a header or footer shows
    // the page total.
    bool needsPageTotal() const { return m_frame.needsPageTotal; }
    // The grid is still there and its rows have not changed since the layout began.
    bool isCurrent() const;

    const LayoutFrame &frame() const { return m_frame; }
    const PageDevice &device() const { return m_frame.device; }
    // The printed footer sum of a column, in ten-thousandths, and the record count.
    const FixedPoint::Amount &sum(int column) const { return m_sums[size_t(column)]; }
    int recordsTaken() const { return m_recordsTaken; }
    QString footerCellText(int column) const;

    // Paints a finished page; the painter works in dots with its origin at the
    // printable area's corner.
    void paintPage(int index, QPainter &painter);

    int recordCount() const { return m_records; }
    // RowSource: records, then the footer rows.
    int rowCount() const override;
    int rowHeight(int row) override;
    void rowTaken(int row) override;
    QString cellTextAt(int row, int column) const;

private:
    void growOptimalWidths(int row);
    void buildFrame();
    int measureHeaderOrFooter(const TPageText &text, const CellText &font) const;

    std::shared_ptr<const PrintedGrid> m_grid;
    PrintJob m_job;
    quint64 m_changeCount;
    int m_records;
    LayoutFrame m_frame;
    std::vector<int> m_optimalWidths;
    int m_optimalRow = 0;
    std::unique_ptr<PagePlanner> m_planner;
    std::vector<FixedPoint::Amount> m_sums;
    int m_recordsTaken = 0;
};

namespace PrintRefusal {
inline const QString kNoColumn = QStringLiteral("没有可打印的列！");
inline const QString kNoRoom = QStringLiteral("页边距太大，页面上放不下一行表格！");
} // namespace PrintRefusal
