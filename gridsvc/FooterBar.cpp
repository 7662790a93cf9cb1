/*
 * Draws a DBGrid's footer row, one cell per visible header section. Each cell's place comes from
 * the header's own origin and section positions, so the cells follow the columns as they scroll,
 * resize and move. Texts come from the grid's footerText. A text that fits is centred; one that
 * does not is elided and left-aligned. Tool-tip events find the cell under the pointer and show
 * its full text, with the overflow marker replaced by its hint.
 */
#include "gridsvc/FooterBar.h"

#include "gridsvc/DBGrid.h"
#include "gridsvc/TotalText.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

#include <cmath>

namespace {
const QColor kLineColor(128, 128, 128);
} // namespace

FooterBar::FooterBar(DBGrid *grid) : QWidget(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("Footer"));
}

QSize FooterBar::sizeHint() const { return {0, m_grid->dataRowHeight()}; }

int FooterBar::textWidth(const QString &text) const
{
    // Glyphs advance by fractions of a pixel: the text needs every pixel it touches.
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text)));
}

// The cell's right pixel is its line.
int FooterBar::neededWidth(int column) const
{
    // Matches textRoom: one margin on the left, a margin plus the line pixel on the right.
    // Example: a 47.3-pixel text with a margin of 2 needs 48 + 4 + 1 = 53.
    return textWidth(m_grid->footerText(column)) + 2 * m_grid->cellTextMargin() + 1;
}

QRect FooterBar::textRoom(const QRect &cell) const
{
    const int margin = m_grid->cellTextMargin();
    // The right side gives up one more pixel for the cell's dividing line.
    return cell.adjusted(margin, 0, -margin - 1, 0);
}

QString FooterBar::shownText(int column) const
{
    const QString text = m_grid->footerText(column);
    const int room = textRoom(cellRect(column)).width();
    // Uses the same rounded-up width as neededWidth, so a column at its needed width shows the
    // whole text.
    return textWidth(text) <= room ? text : QFontMetricsF(font()).elidedText(text, Qt::ElideRight, room);
}

QRect FooterBar::cellRect(int column) const
{
    const QHeaderView *header = m_grid->view()->horizontalHeader();
    // Cells line up with the columns above them, scrolled as they are.
    const int originX = mapFrom(m_grid, header->mapTo(m_grid, QPoint(0, 0))).x();
    // Starts at y 1, below the top line that paintEvent draws at y 0.
    return {originX + header->sectionViewportPosition(column), 1, header->sectionSize(column), height() - 1};
}

int FooterBar::columnAt(int x) const
{
    const QHeaderView *header = m_grid->view()->horizontalHeader();
    // Hidden sections are skipped. An x beyond every visible cell gives -1.
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column) && cellRect(column).left() <= x && x <= cellRect(column).right())
            return column;
    return -1;
}

bool FooterBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int column = columnAt(help->pos().x());
        // An empty text falls through to QWidget::event.
        const QString text = column < 0 ? QString() : m_grid->footerText(column);
        if (!text.isEmpty()) {
            QToolTip::showText(help->globalPos(), text == TotalText::kOverflow ? TotalText::kOverflowHint : text, this,
                               cellRect(column));
            return true;
        }
    }
    return QWidget::event(event);
}

void FooterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_grid->footerColor());
    painter.setFont(font());
    const QHeaderView *header = m_grid->view()->horizontalHeader();
    painter.setPen(kLineColor);
    painter.drawLine(0, 0, width(), 0);
    // Walks visual positions and maps each to its logical column, so reordered columns paint where
    // the header shows them.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        const QRect cell = cellRect(column);
        const ColumnFooter &footer = m_grid->column(column).footer;
        // A column's own colour is painted over the grid's footer colour.
        if (footer.color.isValid())
            painter.fillRect(cell, footer.color);
        painter.setPen(kLineColor);
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.setPen(footer.fontColor.isValid() ? footer.fontColor : palette().color(QPalette::WindowText));
        const QString text = shownText(column);
        // Cut off, a number still starts with its first digit and plainly goes on.
        const bool whole = text == m_grid->footerText(column);
        painter.drawText(textRoom(cell), whole ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}
