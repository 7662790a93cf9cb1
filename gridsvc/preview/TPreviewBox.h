// The page view of the print preview: one page at a time on a grey ground with
// a drop shadow, at one of the zoom modes; the mouse drags the page, a click
// zooms in around the point and back, the wheel and the keys scroll or turn
// the pages. It owns the preview printer whose pages it shows.
#pragma once
#include "gridsvc/preview/PreviewZoom.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <memory>

class PrintLayout;
class TDrawPanel;
class TPrinterPreview;

class TPreviewBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kShadow = 4;
    static constexpr int kIncrement = 20; // one step of a scroll bar, in pixels

    explicit TPreviewBox(QWidget *parent = nullptr);
    ~TPreviewBox() override;

    TPrinterPreview &printer() const { return *m_printer; }
    const std::shared_ptr<TPrinterPreview> &printerShared() const { return m_printer; }
    TDrawPanel *pagePanel() const { return m_page; }
    QWidget *shadowPanel() const { return m_shadow; }

    int zoomMode() const { return m_mode; }
    // Lays the view out again when the mode changes.
    void SetZoomMode(int mode);
    // The page shown, from 1 (0 while there is none).
    int currentPage() const;
    int pageCount() const;
    // Goes to page n, kept between 1 and the page count; while pages are still
    // coming, a page not there yet is shown once it is.
    void SetCurrentPage(int page);
    // The zoom the wheel scrolls by, in percent.
    int zoomPercent() const { return m_placement.zoomPercent; }
    QRect pageRect() const { return m_placement.page; }

    // The view as the layout arithmetic sees it.
    PreviewZoom::View view() const;

signals:
    // The page, the page count, the zoom or the rendering state changed.
    void OnPrinterPreviewChanged();
    // The preview printer's OnOpenPreviewer: the first page of a run is ready.
    void OnOpenPreviewer();
    // The pages shown were laid out from rows that have changed since.
    void layoutOutdated();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void layOut(bool resetScroll);
    void placePanels();
    void printerChanged();
    void clickZoom(const QPoint &at);
    void stepPage(int delta);
    void scrollBy(int dx, int dy);
    bool pageFits() const;
    bool pageMouse(QEvent *event);
    void endDrag();

    std::shared_ptr<TPrinterPreview> m_printer;
    QWidget *m_shadow;
    TDrawPanel *m_page;
    QCursor m_magnifier;
    QCursor m_hand;
    int m_mode = PreviewZoom::kWholePage;
    int m_wantedPage = 1;
    int m_pageCount = 0;
    const PrintLayout *m_shownLayout = nullptr;
    PreviewZoom::Placement m_placement;
    bool m_layingOut = false;
    // The mouse on the page.
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressedAt, m_lastAt;
    int m_wheelAngle = 0;
};
