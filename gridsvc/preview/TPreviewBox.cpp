/*
 * Hosts the page panel and its shadow as plain children of the viewport, moved by hand rather than
 * scrolled by Qt. layOut computes m_placement with PreviewZoom::Of and sets the scroll bar ranges
 * from it. placePanels then moves both widgets to the placement less the scroll values, and
 * scrollContentsBy only repeats that. Page counts come in through the preview printer's signals
 * into printerChanged. Mouse events on the page pass through the event filter into a press, drag
 * and click sequence that ends in scrolling or clickZoom. Changes to the page, count or zoom end
 * in OnPrinterPreviewChanged.
 */
#include "gridsvc/preview/TPreviewBox.h"

#include "gridsvc/preview/PreviewCursors.h"
#include "gridsvc/preview/TDrawPanel.h"
#include "gridsvc/preview/TPrinterPreview.h"
#include "gridsvc/print/PrintLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace {
const QColor kGround(128, 128, 128);
const QColor kShadowColour(64, 64, 64);

// A plain QWidget paints its palette background only with autoFillBackground on.
void paintWith(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(widget.backgroundRole(), colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}
} // namespace

TPreviewBox::TPreviewBox(QWidget *parent)
    : QAbstractScrollArea(parent), m_printer(std::make_shared<TPrinterPreview>()),
      m_magnifier(PreviewCursors::Magnifier()), m_hand(PreviewCursors::Hand())
{
    setObjectName(QStringLiteral("PreviewBox1"));
    setFocusPolicy(Qt::StrongFocus);
    paintWith(*viewport(), kGround);
    // Created before the page panel, so the later sibling, the page, stacks above its shadow.
    m_shadow = new QWidget(viewport());
    m_shadow->setObjectName(QStringLiteral("ShadowPanel"));
    paintWith(*m_shadow, kShadowColour);
    m_page = new TDrawPanel(*m_printer, viewport());
    m_page->setCursor(m_magnifier);
    // Routes the page's mouse events to pageMouse.
    m_page->installEventFilter(this);
    // Both stay hidden until placePanels finds a non-empty page and at least one page to show.
    m_shadow->hide();
    m_page->hide();
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setSingleStep(kIncrement);

    connect(m_printer.get(), &TPrinterPreview::OnPrinterPreviewChanged, this, &TPreviewBox::printerChanged);
    // The box's own state is updated before the signal goes on, so receivers see the new page
    // count.
    connect(m_printer.get(), &TPrinterPreview::OnOpenPreviewer, this, [this] {
        printerChanged();
        emit OnOpenPreviewer();
    });
    connect(m_page, &TDrawPanel::layoutOutdated, this, &TPreviewBox::layoutOutdated);
}

TPreviewBox::~TPreviewBox() = default;

PreviewZoom::View TPreviewBox::view() const
{
    return {.client = viewport()->size(),
            .outerWidth = width(),
            .scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this),
            .screenDpi = logicalDpiX()};
}

// m_wantedPage may run ahead of the pages that exist so far. Example: wanted 5 with 3 pages shows
// 3; once there are 6 pages it shows 5.
int TPreviewBox::currentPage() const { return m_pageCount == 0 ? 0 : std::clamp(m_wantedPage, 1, m_pageCount); }

int TPreviewBox::pageCount() const { return m_pageCount; }

void TPreviewBox::SetZoomMode(int mode)
{
    // Out-of-range modes are ignored without any signal.
    if (mode < 0 || mode >= PreviewZoom::kModeCount)
        return;
    if (mode != m_mode) {
        m_mode = mode;
        layOut(true);
    }
    // Emitted even for an unchanged mode, so listeners still get a change signal.
    emit OnPrinterPreviewChanged();
}

void TPreviewBox::SetCurrentPage(int page)
{
    // With no pages the page becomes 1.
    page = std::clamp(page, 1, std::max(1, m_pageCount));
    // Returns early only when the page is both wanted already and actually shown; with no pages
    // currentPage is 0, so the panel is still updated.
    if (page == m_wantedPage && page == currentPage())
        return;
    m_wantedPage = page;
    m_page->setPage(currentPage());
    emit OnPrinterPreviewChanged();
}

void TPreviewBox::stepPage(int delta) { SetCurrentPage(currentPage() + delta); }

void TPreviewBox::printerChanged()
{
    const std::shared_ptr<PrintLayout> &layout = m_printer->layout();
    // The layout pointer serves only to tell one run from another: a different one makes the kept
    // pictures stale.
    if (layout.get() != m_shownLayout) {
        m_shownLayout = layout.get();
        m_page->forgetPages();
    }
    // True only on the change from no pages to some.
    const bool first = m_pageCount == 0 && m_printer->pageCount() > 0;
    m_pageCount = m_printer->pageCount();
    // The first page tells the sheet's size, which may be another than before.
    if (first)
        layOut(false);
    // Set after the count is updated, so currentPage clamps against the new count.
    m_page->setPage(currentPage());
    emit OnPrinterPreviewChanged();
}

void TPreviewBox::layOut(bool resetScroll)
{
    // Guards against entering layOut again while it runs, for instance from a resize while the
    // scroll bars change.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const std::shared_ptr<PrintLayout> &layout = m_printer->layout();
    // Without a layout the sheet has zero page size, which Of turns into an empty page.
    const PageDevice sheet = layout ? layout->device() : PageDevice{.pageWidth = 0, .pageHeight = 0};
    // Scroll bars that come or go change the client area: a second pass sees the final one.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize client = viewport()->size();
        m_placement = PreviewZoom::Of(m_mode, view(), sheet);
        // The scroll range is the content size less the client size, never below 0.
        horizontalScrollBar()->setRange(0, std::max(0, m_placement.range.width() - client.width()));
        horizontalScrollBar()->setPageStep(client.width());
        verticalScrollBar()->setRange(0, std::max(0, m_placement.range.height() - client.height()));
        verticalScrollBar()->setPageStep(client.height());
        // A second pass runs only if setting the ranges changed the viewport's size.
        if (viewport()->size() == client)
            break;
    }
    if (resetScroll) {
        // A new mode starts at the top left; a resize keeps the scroll values.
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    placePanels();
    m_layingOut = false;
}

void TPreviewBox::placePanels()
{
    // Content coordinates less the scroll values give viewport coordinates.
    const QRect page = m_placement.page.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const bool shown = !page.isEmpty() && m_pageCount > 0;
    m_page->setGeometry(page);
    // The shadow is the page's rectangle moved kShadow pixels right and down, so only its right
    // and bottom edges show.
    m_shadow->setGeometry(page.translated(kShadow, kShadow));
    m_page->setVisible(shown);
    m_shadow->setVisible(shown);
}

void TPreviewBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A fixed zoom keeps its place; it is only centred anew.
    layOut(false);
}

// The deltas are not used: positions are recomputed from the scroll bars' values.
void TPreviewBox::scrollContentsBy(int, int) { placePanels(); }

void TPreviewBox::scrollBy(int dx, int dy)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

// True when the page and its margins are shorter than the view. Whole page has a range height of
// 0, so there it is always true.
bool TPreviewBox::pageFits() const { return m_placement.range.height() < viewport()->height(); }

void TPreviewBox::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // Small deltas from fine-grained wheels add up; the remainder, which keeps its sign, carries
    // over. Example: with 120 per step, three deltas of 40 give one notch on the third.
    m_wheelAngle += event->angleDelta().y();
    const int notches = m_wheelAngle / QWheelEvent::DefaultDeltasPerStep;
    m_wheelAngle %= QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0)
        return;
    // Turning the wheel towards the user goes on: the next page, or further down.
    if (pageFits())
        stepPage(-notches);
    else
        scrollBy(0, -notches * kIncrement * QApplication::wheelScrollLines() * zoomPercent() / 100);
}

void TPreviewBox::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    QScrollBar &across = *horizontalScrollBar();
    QScrollBar &down = *verticalScrollBar();
    // One screen less one increment, so 20 pixels of the previous screen stay in view.
    const int screenDown = viewport()->height() - kIncrement;
    const int screenAcross = viewport()->width() - kIncrement;
    auto pageUp = [&](bool toTop) {
        if (toTop)
            down.setValue(0);
        else if (pageFits())
            stepPage(-1);
        else
            scrollBy(0, -screenDown);
    };
    auto pageDown = [&](bool toBottom) {
        if (toBottom)
            down.setValue(down.maximum());
        else if (pageFits())
            stepPage(1);
        else
            scrollBy(0, screenDown);
    };
    switch (event->key()) {
    case Qt::Key_PageUp: pageUp(ctrl); break;
    case Qt::Key_PageDown: pageDown(ctrl); break;
    // With Ctrl the arrow keys act as PageUp and PageDown without going to the ends.
    case Qt::Key_Up: ctrl ? pageUp(false) : scrollBy(0, -kIncrement); break;
    case Qt::Key_Down: ctrl ? pageDown(false) : scrollBy(0, kIncrement); break;
    case Qt::Key_Home:
        across.setValue(0);
        if (ctrl)
            down.setValue(0);
        break;
    case Qt::Key_End:
        across.setValue(across.maximum());
        if (ctrl)
            down.setValue(down.maximum());
        break;
    case Qt::Key_Left: scrollBy(ctrl ? -screenAcross : -kIncrement, 0); break;
    case Qt::Key_Right: scrollBy(ctrl ? screenAcross : kIncrement, 0); break;
    // Keys not handled here go to the base class and are not accepted by this method.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void TPreviewBox::mousePressEvent(QMouseEvent *event)
{
    // A click on the grey ground also gives the box the focus, so the keys work.
    setFocus(Qt::MouseFocusReason);
    QAbstractScrollArea::mousePressEvent(event);
}

bool TPreviewBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && pageMouse(event))
        return true;
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool TPreviewBox::pageMouse(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Other buttons are not consumed and go on to the panel.
        if (mouse->button() != Qt::LeftButton)
            return false;
        setFocus(Qt::MouseFocusReason);
        m_pressed = true;
        m_dragging = false;
        // Global positions, because the panel moves under the mouse as it scrolls; local ones
        // would shift with each step.
        m_pressedAt = m_lastAt = mouse->globalPosition().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed)
            return false;
        const QPoint at = mouse->globalPosition().toPoint();
        // Shorter movements keep the press a click.
        if (!m_dragging && (at - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            m_page->setCursor(m_hand);
        }
        if (m_dragging) {
            // The page follows the mouse; at the end of a scroll range it simply stops.
            const QPoint moved = at - m_lastAt;
            // The page scrolls opposite to the mouse's movement. m_lastAt moves on even when the
            // scroll is clamped, so the page does not jump later.
            scrollBy(-moved.x(), -moved.y());
            m_lastAt = at;
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A release without a press here, for instance after endDrag, is not consumed.
        if (mouse->button() != Qt::LeftButton || !m_pressed)
            return false;
        const bool dragged = m_dragging;
        endDrag();
        if (!dragged)
            clickZoom(mouse->position().toPoint());
        return true;
    }
    default: return false;
    }
}

void TPreviewBox::endDrag()
{
    m_pressed = false;
    m_dragging = false;
    m_page->setCursor(m_magnifier);
}

bool TPreviewBox::event(QEvent *event)
{
    // The mouse was taken away mid-drag (another window came up).
    if ((event->type() == QEvent::WindowDeactivate || event->type() == QEvent::FocusOut) && m_pressed)
        endDrag();
    return QAbstractScrollArea::event(event);
}

void TPreviewBox::clickZoom(const QPoint &at)
{
    // A click in any other mode goes back to the whole page; only a click on the whole page zooms
    // in.
    if (m_mode != PreviewZoom::kWholePage) {
        SetZoomMode(PreviewZoom::kWholePage);
        return;
    }
    const QRect oldPage = m_placement.page;
    // At whole page the scroll values are 0, so the panel's position in the viewport is also its
    // content position.
    const QPoint oldCorner = m_page->pos();
    // m_mode is set directly rather than through SetZoomMode, so that the scroll can be set before
    // the signal goes out; layOut(true) resets the scroll, which is then replaced.
    m_mode = PreviewZoom::kClickZoom;
    layOut(true);
    const QPoint scroll = PreviewZoom::KeepPointInView(at, oldPage, oldCorner, m_placement.page);
    horizontalScrollBar()->setValue(scroll.x());
    verticalScrollBar()->setValue(scroll.y());
    emit OnPrinterPreviewChanged();
}
