#include "FooterBar.h"

#include "DBGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace {
const QColor kLineColor(128, 128, 128);
}

FooterBar::FooterBar(DBGrid *grid) : QWidget(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("Footer"));
}

QSize FooterBar::sizeHint() const { return {0, m_grid->dataRowHeight()}; }

void FooterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_grid->footerColor());
    painter.setFont(font());
    const QTableView *view = m_grid->view();
    const QHeaderView *header = view->horizontalHeader();
    // Cells line up with the columns above them, scrolled as they are.
    const int originX = mapFrom(m_grid, header->mapTo(m_grid, QPoint(0, 0))).x();
    painter.setPen(kLineColor);
    painter.drawLine(0, 0, width(), 0);
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        const QRect cell(originX + header->sectionViewportPosition(column), 1, header->sectionSize(column), height() - 1);
        const ColumnFooter &footer = m_grid->column(column).footer;
        if (footer.color.isValid())
            painter.fillRect(cell, footer.color);
        painter.setPen(kLineColor);
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.setPen(footer.fontColor.isValid() ? footer.fontColor : palette().color(QPalette::WindowText));
        painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignCenter, m_grid->footerText(column));
    }
}
