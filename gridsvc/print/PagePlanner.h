// Splits a print-out into pages: the block of text before the grid, the grid's
// rows in blocks that fill a page (one page per band of columns), and the block
// after the grid. Each page gets a small plan from which it is painted when it is
// needed; nothing of its drawing is kept. The work goes one line or row at a
// time, so that it can be spread over the event loop and stopped at any page.
#pragma once
#include <cstddef>
#include <vector>

// Lines [first, end) of a text block on one page, starting `top` below the top
// of the page's text area.
struct BlockSlice {
    int first = 0;
    int end = 0;
    int top = 0;
    bool empty() const { return end <= first; }
    bool operator==(const BlockSlice &) const = default;
};

struct PagePlan {
    BlockSlice before;
    BlockSlice after;
    int band = -1;   // -1: the page has no part of the grid
    int firstRow = 0;
    int rowCount = 0;
    int gridTop = 0; // where the print title starts, below the top of the text area
    bool operator==(const PagePlan &) const = default;
};

// The rows to lay out: records first, then footer rows.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual int rowHeight(int row) = 0;
    // The row is on a page now (footer sums take records in here).
    virtual void rowTaken(int row) { (void)row; }
};

struct PlanFrame {
    int textHeight = 0;   // between the page header and the page footer
    int titlesHeight = 0; // print title and column titles, above the rows on every page
    int pen = 0;
    int bands = 1;
    std::vector<int> beforeLines; // line heights of the text blocks
    std::vector<int> afterLines;
};

class PagePlanner {
public:
    PagePlanner(PlanFrame frame, RowSource &rows);

    bool done() const { return m_phase == Phase::Done; }
    // Places one line or one row (or closes a block of rows).
    void step();
    void runToEnd();

    const std::vector<PagePlan> &pages() const { return m_pages; }
    // Pages that nothing more will be added to.
    int finishedPages() const { return done() ? int(m_pages.size()) : int(m_pages.size()) - 1; }

private:
    enum class Phase { Before, Rows, After, Done };
    enum class Block { BeforeGrid, AfterGrid };
    void placeLine(int height, int index, Block block);
    void stepRows();
    void closeBlock();
    void newPage();

    PlanFrame m_frame;
    RowSource &m_rows;
    std::vector<PagePlan> m_pages;
    Phase m_phase = Phase::Before;
    int m_line = 0;
    int m_y = 0;
    int m_row = 0;
    int m_blockFirst = 0;
    int m_blockUsed = 0;
    int m_pendingHeight = -1;
};
