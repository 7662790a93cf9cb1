/*
 * Measures and draws a cell's text in one font, line by line, a fixed line spacing apart.
 * lineCount answers from cached glyph advances when the text fits on one line, and otherwise lays
 * the text out with QTextLayout and caches the count by width and text. draw lays out and paints
 * the same way, clipped to the cell, stopping at its bottom.
 */
#include "gridsvc/print/CellText.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {
// Enough wrapped heights to cover a ledger's distinct long texts without
// holding on to every remark of a large one.
constexpr qsizetype kMostCachedTexts = 50000;

QTextOption wrapOption(Qt::Alignment alignment, CellText::Wrap wrap)
{
    // Only the horizontal bits are kept: draw always places the lines from the top of the
    // rectangle.
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap == CellText::Wrap::AtWords ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                       : QTextOption::NoWrap);
    return option;
}
} // namespace

CellText::CellText(const QFont &font)
    : m_font(font), m_metrics(font), m_lineSpacing(int(std::ceil(m_metrics.lineSpacing()))),
      m_lineHeight(int(std::ceil(m_metrics.height())))
{
}

bool CellText::fitsOnOneLine(const QString &text, int width) const
{
    qreal advance = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Once the summed advances pass the width, the scan stops: with width 30 and glyphs 12
        // wide, the third glyph brings the sum to 36 and the answer is false.
        if (code < 0x20 || c.isSurrogate())
            return false; // line breaks, tabs and pairs get the full treatment
        auto found = m_advances.constFind(code);
        if (found == m_advances.cend())
            found = m_advances.insert(code, m_metrics.horizontalAdvance(c));
        advance += *found;
        if (advance > width)
            return false;
    }
    return true;
}

namespace {
// QTextLayout breaks a line at a line separator character, so each newline is turned into one
// before layout.
QString withLineSeparators(QString text) { return text.replace(u'\n', QChar::LineSeparator); }
} // namespace

int CellText::laidOutLines(const QString &text, int width) const
{
    QTextLayout layout(withLineSeparators(text), m_font);
    layout.setTextOption(wrapOption(Qt::AlignLeft, CellText::Wrap::AtWords));
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width below 1 is raised to 1, so an empty cell still lays out, with lines as narrow as
        // wrapping can make them.
        line.setLineWidth(std::max(1, width));
        ++lines;
    }
    layout.endLayout();
    return std::max(1, lines);
}

int CellText::lineCount(const QString &text, int width, Wrap wrap) const
{
    if (wrap == Wrap::None || text.isEmpty() || fitsOnOneLine(text, width))
        return 1;
    const QPair<int, QString> key(width, text);
    if (const auto found = m_wrapped.constFind(key); found != m_wrapped.cend())
        return *found;
    // When the cache is full it is cleared as a whole rather than evicting single entries.
    if (m_wrapped.size() >= kMostCachedTexts)
        m_wrapped.clear();
    return *m_wrapped.insert(key, laidOutLines(text, width));
}

void CellText::draw(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
                    Wrap wrap) const
{
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(m_font);
    QTextLayout layout(withLineSeparators(text), m_font);
    layout.setTextOption(wrapOption(alignment, wrap));
    layout.beginLayout();
    int y = 0;
    // Lines are placed m_lineSpacing apart rather than at Qt's own positions, and none are created
    // once y reaches the rectangle's height.
    for (QTextLine line = layout.createLine(); line.isValid() && y < rect.height(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y));
        y += m_lineSpacing;
    }
    layout.endLayout();
    layout.draw(&painter, rect.topLeft());
    painter.restore();
}
