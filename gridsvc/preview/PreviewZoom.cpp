/*
 * Works out, for each zoom mode, where the page sits in the scrolled content, how large that
 * content is and which zoom percent applies. Inputs are the sheet's full size and resolution and
 * the view's size and screen resolution. All size arithmetic goes through mulDiv, which widens to
 * 128 bits and clamps to 0..2^24, so large zooms or resolutions cannot overflow an int. Of gives a
 * placement; KeepPointInView then takes the old and new page rectangles and returns a scroll
 * position.
 */
#include "gridsvc/preview/PreviewZoom.h"

#include <algorithm>

namespace PreviewZoom {
namespace {
// Upper bound for every computed side (2^24 pixels), low enough that adding the margins on both
// sides still fits in an int.
constexpr int kLargestSide = 1 << 24;

// a × b / c, truncated and kept to a size a widget can have; 0 when c is 0 or less.
int mulDiv(qint64 a, qint64 b, qint64 c)
{
    if (c <= 0)
        return 0;
    // The product of two qint64 values can exceed 64 bits, so it is formed in 128 bits before
    // dividing.
    const __int128 value = static_cast<__int128>(a) * b / c;
    // The clamp also turns negative results, from negative inputs, into 0.
    return int(std::clamp<__int128>(value, 0, kLargestSide));
}

// The sheet's height for a width on screen, from its own aspect (its dots and
// their resolution on each axis).
int heightFor(int width, const PageDevice &sheet)
{
    // Example: sheet 4960 × 7016 dots at 600 dpi on both axes, width 500 gives 500 × 7016 × 600 /
    // (4960 × 600) = 707 (truncated).
    return mulDiv(width, qint64(sheet.fullHeight()) * sheet.dpiX, qint64(sheet.fullWidth()) * sheet.dpiY);
}

int widthFor(int height, const PageDevice &sheet)
{
    // The inverse of heightFor; a sheet with no width or height gives 0 through mulDiv's check on
    // the divisor.
    return mulDiv(height, qint64(sheet.fullWidth()) * sheet.dpiY, qint64(sheet.fullHeight()) * sheet.dpiX);
}

// Example: client 1000, page 600 gives 1000 > 616, so 200. Client 610 gives 610 > 616 false, so
// the page sits at kMargin and scrolls with a margin on both sides.
int centred(int client, int page) { return client > page + 2 * kMargin ? (client - page) / 2 : kMargin; }
} // namespace

// Only modes 0..7 index kModes; page width is 8, and any other value, including out-of-range ones,
// takes the whole-page branch.
Placement Of(int mode, const View &view, const PageDevice &sheet)
{
    Placement p;
    const int clientWidth = view.client.width(), clientHeight = view.client.height();
    if (IsFixed(mode)) {
        const int zoom = kModes[size_t(mode)].percent;
        // Screen pixels = dots × zoom / 100 × screenDpi / dpiX. Example: 4960 dots at 600 dpi, 100
        // %, 96 screen dpi gives 793.
        const int width = mulDiv(qint64(sheet.fullWidth()) * zoom, view.screenDpi, qint64(sheet.dpiX) * 100);
        const int height = heightFor(width, sheet);
        p.page = QRect(centred(clientWidth, width), centred(clientHeight, height), width, height);
        // The content is the page plus a margin on each side, so both axes can scroll.
        p.range = QSize(width + 2 * kMargin, height + 2 * kMargin);
        p.zoomPercent = zoom;
    } else if (mode == kPageWidth) {
        // Taken from the whole view's width less a scroll bar's extent, not from the client width,
        // so the result stays the same whether the vertical bar is shown or not.
        const int width = std::max(0, view.outerWidth - 20 - view.scrollBarExtent);
        const int height = heightFor(width, sheet);
        p.page = QRect(kMargin, kMargin, width, height);
        // A width of 0 in the range means the horizontal axis does not scroll.
        p.range = QSize(0, height + 2 * kMargin);
        // The percentage a fixed zoom would need for this width.
        p.zoomPercent = mulDiv(qint64(width) * 100, sheet.dpiX, qint64(sheet.fullWidth()) * view.screenDpi);
    } else {
        // The page is first fitted to the height; if that makes it too wide, it is fitted to the
        // width instead.
        int height = std::max(0, clientHeight - 2 * kMargin);
        int width = widthFor(height, sheet);
        if (width > clientWidth - 2 * kMargin) {
            width = std::max(0, clientWidth - 2 * kMargin);
            height = heightFor(width, sheet);
        }
        // Centred in the client on both axes, with a range of 0 so that neither axis scrolls.
        p.page = QRect((clientWidth - width) / 2, (clientHeight - height) / 2, width, height);
        p.range = QSize(0, 0);
        p.zoomPercent = 100;
    }
    return p;
}

QPoint KeepPointInView(const QPoint &at, const QRect &oldPage, const QPoint &oldCorner, const QRect &newPage)
{
    // The point's offset is scaled to the new page size. Its new content position, less where it
    // appeared in the view (oldCorner + at), is the scroll value. Example: old page 400 wide at
    // view x 100, at.x 200, new page 1200 wide at left 8 gives 8 + 600 − 100 − 200 = 308, and
    // content x 608 shows again at view x 300.
    const int x = newPage.left() + mulDiv(at.x(), newPage.width(), oldPage.width()) - oldCorner.x() - at.x();
    const int y = newPage.top() + mulDiv(at.y(), newPage.height(), oldPage.height()) - oldCorner.y() - at.y();
    // Only negative values are cut off here; a value above the scroll maximum is left to the
    // scroll bar's own range.
    return QPoint(std::max(0, x), std::max(0, y));
}
} // namespace PreviewZoom
