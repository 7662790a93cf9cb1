/*
 * Paints one page of the preview's current layout on a white, framed panel. paintEvent first
 * checks that the layout is still current. If it is not, it paints only white and the frame and
 * emits layoutOutdated. Otherwise it copies from a small cache of panel-sized images keyed by page
 * number and size, or, for panels above kLargestKeptPixels, paints the sheet straight onto the
 * widget, clipped to the exposed area.
 */
#include "gridsvc/preview/TDrawPanel.h"

#include "gridsvc/preview/TPrinterPreview.h"
#include "gridsvc/print/PrintLayout.h"

#include <QPaintEvent>
#include <QPainter>

TDrawPanel::TDrawPanel(const TPrinterPreview &preview, QWidget *parent) : QFrame(parent), m_preview(preview)
{
    setObjectName(QStringLiteral("TDrawPanel"));
    // paintEvent fills every exposed pixel itself, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDrawPanel::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    update();
}

void TDrawPanel::forgetPages()
{
    // Needed because the size check alone cannot tell a new layout's page 2 from the old page 2.
    m_kept.clear();
    update();
}

void TDrawPanel::PaintSheet(QPainter &painter, PrintLayout &layout, int index, QSize size)
{
    const PageDevice &sheet = layout.device();
    if (sheet.fullWidth() <= 0 || sheet.fullHeight() <= 0 || size.isEmpty())
        return;
    painter.save();
    // Scaling maps the full sheet's dots to panel pixels. The translate comes after it, so the
    // offset is in dots and the layout paints in printable-area coordinates.
    painter.scale(double(size.width()) / sheet.fullWidth(), double(size.height()) / sheet.fullHeight());
    painter.translate(sheet.offsetX, sheet.offsetY);
    layout.paintPage(index, painter);
    painter.restore();
}

const QImage &TDrawPanel::picture(PrintLayout &layout, int page)
{
    for (const Kept &kept : m_kept)
        if (kept.page == page && kept.picture.size() == size())
            return kept.picture;
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintSheet(painter, layout, page - 1, size());
    painter.end();
    // First in, first out: at most kKeptPages pictures, and the oldest is dropped first.
    if (int(m_kept.size()) >= kKeptPages)
        m_kept.pop_front();
    m_kept.push_back({page, std::move(picture)});
    // A reference into the deque; it stays valid until that entry is popped or the deque is
    // cleared.
    return m_kept.back().picture;
}

void TDrawPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    const std::shared_ptr<PrintLayout> &layout = m_preview.layout();
    if (layout && m_page >= 1 && m_page <= m_preview.pageCount()) {
        if (!layout->isCurrent()) {
            // Old page breaks over new rows would show the wrong sales.
            emit layoutOutdated();
        } else if (qint64(width()) * height() <= kLargestKeptPixels) {
            painter.drawImage(event->rect(), picture(*layout, m_page), event->rect());
        } else {
            painter.setClipRect(event->rect());
            PaintSheet(painter, *layout, m_page - 1, size());
            painter.setClipping(false);
        }
    }
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
