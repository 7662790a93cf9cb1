// The arithmetic of the preview: where each zoom mode puts the page, the scroll
// position of a click zoom, the toolbar's looks by height, and where a page
// goes on a printer of another resolution.
#include "gridsvc/preview/PreviewToolBar.h"
#include "gridsvc/preview/PreviewZoom.h"
#include "gridsvc/print/SheetSink.h"

#include <gtest/gtest.h>

namespace {
using PreviewZoom::Placement;
using PreviewZoom::View;

// The no-printer sheet: 4676 × 6744 dots printable, 130 and 150 dots around it,
// 600 dpi, so the whole sheet is 4936 × 7044 dots.
const PageDevice kSheet = PageDevice::NoPrinter();

// Tests the preview's arithmetic without any window. It covers PreviewZoom::Of placing the page
// for each zoom mode, view and sheet, and KeepPointInView giving the scroll position after a click
// zoom. It also covers PreviewToolBar::LookFor choosing a look from a pane height, and
// SheetSink::Placement mapping layout dots onto a printer's dots. Each table case carries a name
// that serves as the test name and is printed by PrintTo. Most expectations are derived from the
// no-printer sheet described above the tables; the remaining cases use a sheet with zeroed sizes
// or zeroed resolution.
struct LayoutCase {
    const char *name;
    int mode;
    QSize client;
    int outerWidth;
    PageDevice sheet;
    QRect page;
    QSize range;
    int zoom;
};

void PrintTo(const LayoutCase &c, std::ostream *out) { *out << c.name; }

class ZoomLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ZoomLayout, PlacesThePage)
{
    const LayoutCase &c = GetParam();
    // The view is 96 dpi with 15-pixel scroll bars. outerWidth is the client width plus 4, except
    // for page width, where 1004 − 985 = 19 is that 4 plus one scroll bar's 15.
    const View view{.client = c.client, .outerWidth = c.outerWidth, .scrollBarExtent = 15, .screenDpi = 96};
    // At 150 % the page is 789 × 1.5 ≈ 1184 wide and sits 8 pixels in, with a range of 1184 + 16 =
    // 1200. At 100 % in a 1000-wide client it is centred at (1000 − 789) / 2 = 105. For the whole
    // page, the height is 700 − 16 = 684, the width is 684 × 4936 / 7044 = 479, and it sits at
    // (1000 − 479) / 2 = 260. Page width fills 985 − 16 = 969 pixels, which is 969 / 789 → 122 %.
    const Placement p = PreviewZoom::Of(c.mode, view, c.sheet);
    EXPECT_EQ(p.page, c.page);
    EXPECT_EQ(p.range, c.range);
    EXPECT_EQ(p.zoomPercent, c.zoom);
}

// A device with no page size and no offsets, used for the degenerate placements.
PageDevice zeroSheet()
{
    PageDevice sheet;
    sheet.pageWidth = sheet.pageHeight = sheet.offsetX = sheet.offsetY = 0;
    return sheet;
}

// A device with zero resolution and otherwise default values.
PageDevice zeroDpi()
{
    PageDevice sheet;
    sheet.dpiX = sheet.dpiY = 0;
    return sheet;
}

// Worked by hand: at 100 % the page is 4936 × 96 / 600 = 789 pixels wide, the
// paper's own width (not the printable area's 748), and 789 × 7044 / 4936 = 1125 high.
INSTANTIATE_TEST_SUITE_P(Modes, ZoomLayout, testing::Values(
    LayoutCase{"Hundred", 3, {1000, 700}, 1004, kSheet, {105, 8, 789, 1125}, {805, 1141}, 100},
    LayoutCase{"HundredInALargeWindow", 3, {1400, 1300}, 1404, kSheet, {305, 87, 789, 1125}, {805, 1141}, 100},
    LayoutCase{"FiveHundred", 0, {1000, 700}, 1004, kSheet, {8, 8, 3948, 5634}, {3964, 5650}, 500},
    LayoutCase{"OneHundredFifty", 2, {1000, 700}, 1004, kSheet, {8, 8, 1184, 1689}, {1200, 1705}, 150},
    LayoutCase{"Ten", 7, {1000, 700}, 1004, kSheet, {461, 294, 78, 111}, {94, 127}, 10},
    LayoutCase{"PageWidth", 8, {985, 700}, 1004, kSheet, {8, 8, 969, 1382}, {0, 1398}, 122},
    LayoutCase{"WholePageWide", 9, {1000, 700}, 1004, kSheet, {260, 8, 479, 684}, {0, 0}, 100},
    LayoutCase{"WholePageNarrow", 9, {300, 900}, 304, kSheet, {8, 247, 284, 405}, {0, 0}, 100},
    LayoutCase{"WholePageTinyWindow", 9, {10, 10}, 14, kSheet, {5, 5, 0, 0}, {0, 0}, 100},
    LayoutCase{"FixedWithoutSheet", 3, {1000, 700}, 1004, zeroSheet(), {500, 350, 0, 0}, {16, 16}, 100},
    LayoutCase{"PageWidthWithoutSheet", 8, {985, 700}, 1004, zeroSheet(), {8, 8, 969, 0}, {0, 16}, 0},
    LayoutCase{"WholePageWithoutSheet", 9, {1000, 700}, 1004, zeroSheet(), {500, 8, 0, 684}, {0, 0}, 100},
    LayoutCase{"FixedWithoutResolution", 3, {1000, 700}, 1004, zeroDpi(), {500, 350, 0, 0}, {16, 16}, 100}),
    [](const auto &info) { return std::string(info.param.name); });

// Captions follow the mode numbers 0 to kModeCount − 1, in the same order the window test finds in
// the zoom menu.
TEST(ZoomLayout, EveryModeHasItsMenuCaption)
{
    QStringList captions;
    for (int mode = 0; mode < PreviewZoom::kModeCount; ++mode)
        captions << PreviewZoom::Caption(mode);
    EXPECT_EQ(captions, (QStringList{"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%", "页宽度", "全部页面"}));
}

struct ClickCase {
    const char *name;
    QPoint at;
    QRect oldPage;
    QRect newPage;
    QPoint scroll;
};

void PrintTo(const ClickCase &c, std::ostream *out) { *out << c.name; }

class ClickZoom : public testing::TestWithParam<ClickCase> {};

TEST_P(ClickZoom, KeepsTheClickedPointUnderTheMouse)
{
    const ClickCase &c = GetParam();
    // In the Middle case, x 240 of 479 becomes 240 × 1184 / 479 = 593 on the new page. To show it
    // at 260 + 240, the view scrolls 8 + 593 − 260 − 240 = 101. Negative results, such as 8 − 260
    // for the top-left corner, come out as 0.
    EXPECT_EQ(PreviewZoom::KeepPointInView(c.at, c.oldPage, c.oldPage.topLeft(), c.newPage), c.scroll);
}

// The whole page of the 1000 × 700 window (479 × 684 at 260, 8) zoomed to 150 %
// (1184 × 1689 at 8, 8): the point x × 1184 / 479 of the new page goes where the
// click was, 260 + x.
INSTANTIATE_TEST_SUITE_P(Points, ClickZoom, testing::Values(
    ClickCase{"Middle", {240, 342}, {260, 8, 479, 684}, {8, 8, 1184, 1689}, {8 + 593 - 260 - 240, 8 + 844 - 8 - 342}},
    ClickCase{"TopLeftCorner", {0, 0}, {260, 8, 479, 684}, {8, 8, 1184, 1689}, {0, 0}},
    ClickCase{"BottomRight", {478, 683}, {260, 8, 479, 684}, {8, 8, 1184, 1689}, {8 + 1181 - 260 - 478, 8 + 1686 - 8 - 683}},
    ClickCase{"EmptyOldPage", {0, 0}, {500, 350, 0, 0}, {8, 8, 1184, 1689}, {0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

struct LookCase {
    PreviewToolBar::Look from;
    int height;
    PreviewToolBar::Look to;
};

TEST(ToolBarLook, ChangesOnlyOutsideTheHeightsOfTheLookItHas)
{
    using Look = PreviewToolBar::Look;
    // Each look keeps a band of heights: images with captions down to 42, images only from 25 to
    // 54, and captions only up to 40. A height outside the current band picks the look for that
    // height, so images only at 24 gives captions only.
    const LookCase cases[] = {
        {Look::ImagesAndCaptions, 60, Look::ImagesAndCaptions}, {Look::ImagesAndCaptions, 42, Look::ImagesAndCaptions},
        {Look::ImagesAndCaptions, 41, Look::ImagesOnly},        {Look::ImagesAndCaptions, 20, Look::CaptionsOnly},
        {Look::ImagesOnly, 54, Look::ImagesOnly},               {Look::ImagesOnly, 55, Look::ImagesAndCaptions},
        {Look::ImagesOnly, 25, Look::ImagesOnly},               {Look::ImagesOnly, 24, Look::CaptionsOnly},
        {Look::CaptionsOnly, 40, Look::CaptionsOnly},           {Look::CaptionsOnly, 41, Look::ImagesOnly},
        {Look::CaptionsOnly, 80, Look::ImagesAndCaptions},
    };
    for (const LookCase &c : cases)
        EXPECT_EQ(PreviewToolBar::LookFor(c.from, c.height), c.to) << int(c.from) << " at " << c.height;
}

struct PlacementCase {
    const char *name;
    int dpi;
    QPoint origin;          // the printer's printable corner, in its dots
    QPointF corner;         // where the layout's printable corner lands
    double scale;
};

void PrintTo(const PlacementCase &c, std::ostream *out) { *out << c.name; }

class PrinterPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(PrinterPlacement, PaintsAtThePrintersResolutionWhereThePaperHasIt)
{
    const PlacementCase &c = GetParam();
    // Layout dots are on the 600-dpi sheet, so the scale is the printer's dpi / 600. The layout's
    // printable corner, 130 and 150 dots into the paper, lands at that offset scaled, less the
    // printer's own printable origin. At 1200 dpi, for example, (130, 150) × 2 − (200, 200) = (60,
    // 100).
    const QTransform placement = SheetSink::Placement(kSheet, c.dpi, c.dpi, c.origin);
    EXPECT_EQ(placement.map(QPointF(0, 0)), c.corner);
    // A dot of the layout is this many of the printer's.
    EXPECT_DOUBLE_EQ(placement.map(QPointF(600, 0)).x() - c.corner.x(), 600 * c.scale);
}

INSTANTIATE_TEST_SUITE_P(Printers, PrinterPlacement, testing::Values(
    PlacementCase{"PdfOfTheSheet", 600, {0, 0}, {130, 150}, 1.0},
    PlacementCase{"SameResolutionOwnBorder", 600, {100, 120}, {30, 30}, 1.0},
    PlacementCase{"ThreeHundredDpi", 300, {65, 75}, {0, 0}, 0.5},
    PlacementCase{"TwelveHundredDpi", 1200, {200, 200}, {60, 100}, 2.0}),
    [](const auto &info) { return std::string(info.param.name); });
} // namespace
