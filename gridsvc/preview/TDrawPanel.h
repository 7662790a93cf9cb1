// The white page of the preview: paints one laid-out page, the whole sheet
// scaled to the panel, with the printable area where it sits on the paper. A
// few painted pages are kept as pictures; a page too large for that (a high
// zoom) is painted straight onto the screen, only where it is exposed.
#pragma once
#include <QFrame>
#include <QImage>
#include <deque>
#include <memory>

class PrintLayout;
class TPrinterPreview;

class TDrawPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kKeptPages = 3;
    static constexpr qint64 kLargestKeptPixels = 6'000'000;

    TDrawPanel(const TPrinterPreview &preview, QWidget *parent = nullptr);

    // Page number from 1; 0 shows an empty page.
    void setPage(int page);
    int page() const { return m_page; }
    // The layout's pages are gone (a new run): forget their pictures.
    void forgetPages();

    // Paints page `index` (from 0) of the layout onto a painter the size of `size`.
    static void PaintSheet(QPainter &painter, PrintLayout &layout, int index, QSize size);

signals:
    // A page was to be painted from a layout whose rows have changed since.
    void layoutOutdated();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Kept {
        int page;
        QImage picture;
    };
    const QImage &picture(PrintLayout &layout, int page);

    const TPrinterPreview &m_preview;
    int m_page = 0;
    std::deque<Kept> m_kept;
};
