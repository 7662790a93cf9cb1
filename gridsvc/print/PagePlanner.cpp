#include "gridsvc/print/PagePlanner.h"

PagePlanner::PagePlanner(PlanFrame frame, RowSource &rows) : m_frame(std::move(frame)), m_rows(rows)
{
    m_pages.emplace_back();
    if (m_frame.bands < 1)
        m_frame.bands = 1;
}

void PagePlanner::runToEnd()
{
    while (!done())
        step();
}

void PagePlanner::newPage()
{
    m_pages.emplace_back();
    m_y = 0;
}

// A line that does not fit goes to the next page; on an empty page it stays, even
// when it is taller than the page (it is clipped), so the layout always advances.
void PagePlanner::placeLine(int height, int index, Block block)
{
    if (m_y > 0 && m_y + height > m_frame.textHeight)
        newPage();
    BlockSlice &slice = block == Block::BeforeGrid ? m_pages.back().before : m_pages.back().after;
    if (slice.empty())
        slice = {index, index, m_y};
    slice.end = index + 1;
    m_y += height;
}

void PagePlanner::step()
{
    switch (m_phase) {
    case Phase::Before:
        if (m_line < int(m_frame.beforeLines.size())) {
            placeLine(m_frame.beforeLines[std::size_t(m_line)], m_line, Block::BeforeGrid);
            ++m_line;
        } else {
            m_phase = Phase::Rows;
            m_line = 0;
            m_blockFirst = 0;
        }
        break;
    case Phase::Rows:
        stepRows();
        break;
    case Phase::After:
        if (m_line < int(m_frame.afterLines.size())) {
            placeLine(m_frame.afterLines[std::size_t(m_line)], m_line, Block::AfterGrid);
            ++m_line;
        } else {
            m_phase = Phase::Done;
        }
        break;
    case Phase::Done:
        break;
    }
}

void PagePlanner::stepRows()
{
    if (m_row >= m_rows.rowCount()) {
        closeBlock();
        return;
    }
    if (m_pendingHeight < 0)
        m_pendingHeight = m_rows.rowHeight(m_row);
    const int room = m_frame.textHeight - m_frame.titlesHeight - m_y;
    const bool blockEmpty = m_row == m_blockFirst;
    if (m_blockUsed + m_pendingHeight > room) {
        if (!blockEmpty) {
            closeBlock();
            return;
        }
        if (m_y > 0) {
            // Not even one row below the text before the grid: the grid starts on
            // the next page rather than leaving its titles alone here.
            newPage();
            return;
        }
        // Taller than a whole page: alone on its page, clipped.
    }
    m_rows.rowTaken(m_row);
    m_blockUsed += m_pendingHeight;
    m_pendingHeight = -1;
    ++m_row;
    if (m_row >= m_rows.rowCount() || m_blockUsed >= room)
        closeBlock();
}

void PagePlanner::closeBlock()
{
    const int count = m_row - m_blockFirst;
    for (int band = 0; band < m_frame.bands; ++band) {
        if (band > 0) {
            const int y = m_y;
            newPage();
            m_y = y;
        }
        PagePlan &page = m_pages.back();
        page.band = band;
        page.firstRow = m_blockFirst;
        page.rowCount = count;
        page.gridTop = m_y;
    }
    const int bottom = m_y + m_frame.titlesHeight + m_blockUsed + m_frame.pen;
    m_blockFirst = m_row;
    m_blockUsed = 0;
    if (m_row < m_rows.rowCount()) {
        newPage();
    } else {
        m_y = bottom;
        m_line = 0;
        m_phase = Phase::After;
    }
}
