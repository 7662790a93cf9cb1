/*
 * Paints each title cell of a movable, clickable horizontal header. It uses a GridColumn list and
 * an optional sort-marker list, both held by pointer and owned elsewhere. Sections are looked up
 * by logical index, so a moved section keeps its own colours and marker.
 */
#include "gridsvc/TitleHeader.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kTitleColor(166, 202, 240);
const QColor kLineColor(128, 128, 128);
constexpr int kMarkerWidth = 9;
} // namespace

TitleHeader::TitleHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
}

void TitleHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Without a column list, or for an index past its end, the section stays unpainted.
    if (!m_columns || logicalIndex < 0 || size_t(logicalIndex) >= m_columns->size())
        return;
    const GridColumn &column = (*m_columns)[size_t(logicalIndex)];
    painter->save();
    painter->fillRect(rect, column.titleColor.isValid() ? column.titleColor : kTitleColor);
    painter->setPen(kLineColor);
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    // A marker list shorter than the column list gives no marker to the columns past its end.
    const SortMarker marker = m_markers && size_t(logicalIndex) < m_markers->size()
        ? (*m_markers)[size_t(logicalIndex)] : SortMarker::smNone;
    QRect textRect = rect.adjusted(2, 0, -2, 0);
    if (marker != SortMarker::smNone) {
        // The 7 x 6 triangle is centred vertically and starts 9 px left of the text area's right
        // edge.
        const QRect markRect(textRect.right() - kMarkerWidth, rect.center().y() - 3, kMarkerWidth - 2, 6);
        QPainterPath triangle;
        if (marker == SortMarker::smDown) {
            triangle.moveTo(markRect.topLeft());
            triangle.lineTo(markRect.topRight());
            triangle.lineTo(markRect.center().x(), markRect.bottom());
        } else {
            triangle.moveTo(markRect.bottomLeft());
            triangle.lineTo(markRect.bottomRight());
            triangle.lineTo(markRect.center().x(), markRect.top());
        }
        triangle.closeSubpath();
        painter->fillPath(triangle, column.titleTextColor.isValid() ? column.titleTextColor : QColor(Qt::black));
        // The text area loses the marker's width, so the centred title does not run under the
        // triangle.
        textRect.setRight(textRect.right() - kMarkerWidth);
    }
    painter->setPen(column.titleTextColor.isValid() ? column.titleTextColor : palette().color(QPalette::WindowText));
    painter->setFont(font());
    painter->drawText(textRect, Qt::AlignCenter, column.title);
    painter->restore();
}
