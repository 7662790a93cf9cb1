// Painting one laid-out page: page header and footer, the text blocks' lines on
// it, and its rows of the grid in one band of columns with their titles, footer
// rows and lines.
#include "gridsvc/print/PrintLayout.h"

#include <QPainter>

namespace {
// White counts as no fill, so white cells are left unpainted.
const QColor kPlainWhite(255, 255, 255);

// Paints one page from its PagePlan and the layout's shared frame. It holds only references, so
// paintPage builds a fresh one for each page.
class PagePainter {
public:
    PagePainter(PrintLayout &layout, QPainter &painter)
        : m_layout(layout), m_frame(layout.frame()), m_painter(painter), m_pen(m_frame.geometry.pen)
    {
    }

    void paint(const PagePlan &page, int number, int total)
    {
        PageMacros macros = m_frame.macros;
        macros.page = number;
        // The real page total is passed on only when the frame needs it; otherwise the macro value
        // is 1.
        macros.pages = m_frame.needsPageTotal ? total : 1;
        pageText(m_frame.pageHeader, *m_frame.headerText, m_frame.headerRect, Edge::Top, macros);
        pageText(m_frame.pageFooter, *m_frame.footerText, m_frame.footerRect, Edge::Bottom, macros);
        const QRect &text = m_frame.textRect;
        // Each slice's top is an offset from the text rectangle's top.
        m_frame.before->paint(m_painter, page.before, text.left(), text.top() + page.before.top);
        // A page with band -1 carries only text blocks.
        if (page.band >= 0)
            grid(page);
        m_frame.after->paint(m_painter, page.after, text.left(), text.top() + page.after.top);
    }

private:
    QPen pen() const { return QPen(Qt::black, m_pen, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

    // The page's header sits at the top of its room, its footer at the bottom.
    enum class Edge { Top, Bottom };
    void pageText(const TPageText &text, const CellText &font, const QRect &rect, Edge edge, const PageMacros &macros)
    {
        // When a header or footer has no room, nothing is drawn, not even its line.
        if (rect.height() <= 0)
            return;
        const std::pair<const QStringList *, Qt::Alignment> parts[] = {
            {&text.LeftText, Qt::AlignLeft}, {&text.CenterText, Qt::AlignHCenter}, {&text.RightText, Qt::AlignRight}};
        for (const auto &[lines, alignment] : parts) {
            if (lines->isEmpty())
                continue;
            const QString expanded = PageTextMacros::Expand(lines->join(u'\n'), macros);
            const int height = int(lines->size()) * font.lineSpacing();
            // The height counts the lines as written, before macros expand. A footer is anchored
            // so that its last line ends at the room's exclusive bottom: with a room at 0 of
            // height 100 (bottom 99) and three lines of 20, the text starts at 40.
            const int top = edge == Edge::Top ? rect.top() : rect.bottom() + 1 - height;
            m_painter.setPen(Qt::black);
            font.draw(m_painter, QRect(rect.left(), top, rect.width(), height), expanded, alignment, CellText::Wrap::None);
        }
        const int dpi = m_frame.device.dpiY;
        if (text.LineType == TPageTextLineType::pcltNon)
            return;
        m_painter.setPen(pen());
        // The separating line sits a twentieth of an inch inside the room, near the bottom for a
        // header and near the top for a footer (30 dots at 600 dpi). A double line adds a second
        // one a thirtieth of an inch further in, 20 dots at 600 dpi.
        const int first = edge == Edge::Top ? rect.bottom() + 1 - dpi / 20 : rect.top() + dpi / 20;
        m_painter.drawLine(rect.left(), first, rect.right(), first);
        if (text.LineType == TPageTextLineType::pcltDoubleLine) {
            const int second = edge == Edge::Top ? first - dpi / 30 : first + dpi / 30;
            m_painter.drawLine(rect.left(), second, rect.right(), second);
        }
    }

    void fill(const QRect &rect, const QColor &color)
    {
        // Fills happen only with the coloured option set; an invalid colour or plain white leaves
        // the paper as it is.
        if (m_frame.options.has(TPrintDBGridOption::pghColored) && color.isValid() && color != kPlainWhite)
            m_painter.fillRect(rect, color);
    }

    // Shrinks a cell by the text margins on every side.
    QRect inner(const QRect &cell, int across, int down) const { return cell.adjusted(across, down, -across, -down); }

    void grid(const PagePlan &page)
    {
        const PrintedWidths &fit = m_frame.fit;
        const PageGeometry &g = m_frame.geometry;
        const int first = fit.bandStart(page.band);
        const int last = fit.bandEnds[size_t(page.band)];
        // xs holds each column's left edge in this band, then the band's right edge; a left of 100
        // with widths 300 and 200 gives 100, 400, 600.
        std::vector<int> xs{fit.left};
        for (int c = first; c <= last; ++c)
            xs.push_back(xs.back() + fit.effectiveWidths[size_t(c)]);
        // The print title, the column titles and the rows stack down from gridTop in that order.
        const int titleTop = m_frame.textRect.top() + page.gridTop;
        const int columnTitleTop = titleTop + m_frame.printTitleHeight;
        const int rowsTop = columnTitleTop + m_frame.columnTitleHeight;

        if (m_frame.printTitleHeight > 0) {
            const QRect band(xs.front(), titleTop, xs.back() - xs.front(), m_frame.printTitleHeight);
            fill(band, m_frame.look.titleColor);
            // Centred over the whole grid, whichever band of it this page shows.
            int before = 0, whole = 0;
            for (size_t c = 0; c < fit.effectiveWidths.size(); ++c) {
                whole += fit.effectiveWidths[c];
                if (int(c) < first)
                    before += fit.effectiveWidths[c];
            }
            // The title box spans the whole grid's width, shifted left by the columns before this
            // band, and is then clipped to the band. Each band page thus shows its own slice of
            // one centred title: a grid whose first band is 600 wide starts the box 600 dots left
            // of the second band.
            const QRect text(band.left() - before + g.hpad, titleTop + g.dotsY(10 / 2.0), whole - 2 * g.hpad,
                             m_frame.printTitleHeight - 2 * g.dotsY(10 / 2.0));
            m_painter.save();
            // The clip keeps the title inside this band; save and restore take the clip off again
            // afterwards.
            m_painter.setClipRect(band, Qt::IntersectClip);
            m_painter.setPen(Qt::black);
            m_frame.titles->draw(m_painter, text, m_frame.printTitle, Qt::AlignHCenter, CellText::Wrap::AtWords);
            m_painter.restore();
        }
        for (int c = first; c <= last; ++c) {
            const PrintedColumn &column = m_frame.columns[size_t(c)];
            const QRect cell(xs[size_t(c - first)], columnTitleTop, fit.effectiveWidths[size_t(c)],
                             m_frame.columnTitleHeight);
            fill(cell, column.titleColor.isValid() ? column.titleColor : m_frame.look.titleColor);
            const QRect text = inner(cell, g.hpad, g.tinset);
            // Only the part after the last '|' is printed; a title without '|' prints whole.
            const QString caption = column.title.section(u'|', -1);
            const int height =
                m_frame.titles->lineCount(caption, text.width(), CellText::Wrap::AtWords) * m_frame.titles->lineSpacing();
            m_painter.setPen(column.titleTextColor.isValid() ? column.titleTextColor : QColor(Qt::black));
            // The caption is centred vertically by moving its top down by half the spare height; a
            // caption taller than the box is not moved up.
            m_frame.titles->draw(m_painter, text.adjusted(0, std::max(0, (text.height() - height) / 2), 0, 0), caption,
                                 Qt::AlignHCenter, CellText::Wrap::AtWords);
        }
        std::vector<int> rowBottoms;
        int y = rowsTop;
        for (int row = page.firstRow; row < page.firstRow + page.rowCount; ++row) {
            const int height = m_layout.rowHeight(row);
            // Rows past the records are footer rows, drawn with the footer colours and font.
            const bool footer = row >= m_layout.recordCount();
            for (int c = first; c <= last; ++c)
                cell(row, c, footer, QRect(xs[size_t(c - first)], y, fit.effectiveWidths[size_t(c)], height));
            y += height;
            rowBottoms.push_back(y);
        }
        // The lines are drawn after all fills, so no fill covers them.
        lines(xs, titleTop, columnTitleTop, rowsTop, rowBottoms);
    }

    void cell(int row, int c, bool footer, const QRect &rect)
    {
        const PrintedColumn &column = m_frame.columns[size_t(c)];
        const QColor background = footer ? (column.footerColor.isValid() ? column.footerColor : m_frame.look.footerColor)
                                         : (column.color.isValid() ? column.color : m_frame.look.color);
        fill(rect, background);
        const QColor ink = footer ? column.footerTextColor : column.textColor;
        m_painter.setPen(ink.isValid() ? ink : QColor(Qt::black));
        const CellText &text = *(footer ? m_frame.footers : m_frame.cells);
        text.draw(m_painter, inner(rect, m_frame.geometry.hpad, m_frame.geometry.vpad), m_layout.cellTextAt(row, c),
                  column.alignment, m_frame.cellWrap);
    }

    void lines(const std::vector<int> &xs, int titleTop, int columnTitleTop, int rowsTop,
               const std::vector<int> &rowBottoms)
    {
        m_painter.setPen(pen());
        // Horizontal lines run across the band at the column titles' top, the rows' top and each
        // row's bottom. The print title gets only a top line and two side lines, because its
        // bottom is the column titles' top line.
        const int left = xs.front(), right = xs.back();
        if (m_frame.printTitleHeight > 0) {
            m_painter.drawLine(left, titleTop, right, titleTop);
            m_painter.drawLine(left, titleTop, left, columnTitleTop);
            m_painter.drawLine(right, titleTop, right, columnTitleTop);
        }
        for (const int y : {columnTitleTop, rowsTop})
            m_painter.drawLine(left, y, right, y);
        for (const int y : rowBottoms)
            m_painter.drawLine(left, y, right, y);
        // With no rows, the vertical lines end at the bottom of the column titles.
        const int bottom = rowBottoms.empty() ? rowsTop : rowBottoms.back();
        for (const int x : xs)
            m_painter.drawLine(x, columnTitleTop, x, bottom);
    }

    PrintLayout &m_layout;
    const LayoutFrame &m_frame;
    QPainter &m_painter;
    int m_pen;
};
} // namespace

void PrintLayout::paintPage(int index, QPainter &painter)
{
    // Only finished pages are painted; any other index draws nothing.
    if (index < 0 || index >= finishedPages())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A fit factor other than 1 scales the whole page alike in both directions. The save and
    // restore keep this scale off the caller's painter.
    const double factor = m_frame.fit.factor();
    if (factor != 1.0)
        painter.scale(factor, factor);
    // Page numbers shown on the page count from 1.
    PagePainter(*this, painter).paint(pages()[size_t(index)], index + 1, int(pages().size()));
    painter.restore();
}
