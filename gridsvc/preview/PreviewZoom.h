// The zoom modes of the print preview and where each puts the page in the view:
// the page's size and place, the scroll ranges, and the zoom used for scrolling.
#pragma once
#include "gridsvc/print/PageDevice.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

namespace PreviewZoom {
// Modes 0 to 7 are fixed percentages, then the page's width and the whole page.
constexpr int kPageWidth = 8;
constexpr int kWholePage = 9;
constexpr int kModeCount = 10;
constexpr int kClickZoom = 2; // 150 %, where a click on the whole page goes
constexpr int kMargin = 8; // around the page, in screen pixels

struct Mode {
    const char *caption;
    int percent; // 0 for the two modes that follow the view
};
inline constexpr std::array<Mode, kModeCount> kModes{{{"500%", 500},
                                                      {"200%", 200},
                                                      {"150%", 150},
                                                      {"100%", 100},
                                                      {"75%", 75},
                                                      {"50%", 50},
                                                      {"25%", 25},
                                                      {"10%", 10},
                                                      {"页宽度", 0},
                                                      {"全部页面", 0}}};
inline QString Caption(int mode) { return QString::fromUtf8(kModes[size_t(mode)].caption); }
inline bool IsFixed(int mode) { return mode >= 0 && mode < kPageWidth; }

// What the view shows the sheet on.
struct View {
    QSize client;       // the scrolled area, in pixels
    int outerWidth = 0; // the whole view, frame included
    int scrollBarExtent = 0;
    int screenDpi = 96;
};

struct Placement {
    QRect page;  // in the scrolled content, before scrolling
    QSize range; // the content's size; 0 on an axis that does not scroll
    int zoomPercent = 100;
};

// The page as the mode shows the whole sheet (printable area and its border, so
// that 100 % is the paper's real size). A sheet or view without size gives an
// empty page, never a division by zero.
Placement Of(int mode, const View &view, const PageDevice &sheet);

// The scroll position that keeps a point of the old page under the mouse once
// the page is placed anew: `at` is within the old page, whose top left corner was
// `oldCorner` in the view.
QPoint KeepPointInView(const QPoint &at, const QRect &oldPage, const QPoint &oldCorner, const QRect &newPage);
} // namespace PreviewZoom
