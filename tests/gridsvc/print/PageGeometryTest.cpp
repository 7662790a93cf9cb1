// The measures of a page at the resolutions printers come in, against values
// worked out by hand.
#include "gridsvc/print/PageGeometry.h"
#include "gridsvc/print/PrintedWidths.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

namespace {
struct GeometryCase {
    const char *name;
    PageDevice device;
    int hpad, vpad, tinset, pen;
    // Left and top are the 2-cm margin less the unprintable border. Right and bottom are the
    // printable size plus that border less the margin. At 600 dpi: 472 − 130 = 342 and 4676 + 130
    // − 472 = 4334. At 300 dpi: 2 / 2.54 × 300 = 236.2 → 236, so 236 − 65 = 171 and 2338 − 171 =
    // 2167.
    int left, top, right, bottom;
    int titleMargin;  // 10 screen pixels down
    // Five pixels down: 31.25 → 31 at 600 dpi, 15.625 → 16 at 300 and 3.75 → 4 at 72.
    int halfTitleMargin;
};

// Both axes get the same resolution, so one factor serves both. Width and height are the printable
// area, and offX and offY are the unprintable border around it in dots.
PageDevice deviceAt(int dpi, int width, int height, int offX, int offY)
{
    PageDevice device;
    device.dpiX = device.dpiY = dpi;
    device.pageWidth = width;
    device.pageHeight = height;
    device.offsetX = offX;
    device.offsetY = offY;
    return device;
}

// gtest calls this when it reports a failing parameter, so the failure names the case instead of
// dumping the struct's bytes.
void PrintTo(const GeometryCase &c, std::ostream *out) { *out << c.name; }

class GeometryCases : public testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryCases, MatchValuesWorkedOutByHand)
{
    const GeometryCase &c = GetParam();
    // A 96-dpi screen both ways, with default margins in the metric unit.
    const PageGeometry g = PageGeometry::Of(c.device, 96, 96, TPageParams{}, TMeasureUnits::MM);
    // The factor is printer dots per screen pixel: 6.25 at 600, 3.125 at 300 and 0.75 at 72.
    EXPECT_DOUBLE_EQ(g.scaleX, c.device.dpiX / 96.0);
    EXPECT_EQ(g.hpad, c.hpad);
    EXPECT_EQ(g.vpad, c.vpad);
    EXPECT_EQ(g.tinset, c.tinset);
    EXPECT_EQ(g.pen, c.pen);
    EXPECT_EQ(g.left, c.left);
    EXPECT_EQ(g.top, c.top);
    EXPECT_EQ(g.right, c.right);
    EXPECT_EQ(g.bottom, c.bottom);
    // Ten pixels are 62.5, 31.25 and 7.5 dots. The expected 62, 31 and 8 show a half going to the
    // even neighbour.
    EXPECT_EQ(g.dotsY(10), c.titleMargin);
    EXPECT_EQ(g.dotsY(10 / 2.0), c.halfTitleMargin);
}

// 600 dpi is the printer the machine pretends to have without one: a 2-cm margin
// is 472 dots from the paper's edge, 130 and 150 of them outside the printable area.
// At 72 dpi the printer is coarser than the screen and the factor stays below one.
INSTANTIATE_TEST_SUITE_P(Resolutions, GeometryCases, testing::Values(
    GeometryCase{"dpi600", PageDevice::NoPrinter(), 12, 6, 3, 6, 342, 322, 4334, 6422, 62, 31},
    GeometryCase{"dpi300", deviceAt(300, 2338, 3372, 65, 75), 6, 3, 2, 3, 171, 161, 2167, 3211, 31, 16},
    GeometryCase{"dpi72", deviceAt(72, 561, 809, 16, 18), 2, 1, 0, 0, 41, 39, 520, 770, 8, 4}),
    [](const auto &info) { return std::string(info.param.name); });

// Four pixels at 6.25 dots each are exactly 25 dots, so no rounding is involved.
TEST(PageGeometry, CaptionReductionAtSixHundredDots)
{
    EXPECT_EQ(PageGeometry::Of(PageDevice::NoPrinter(), 96, 96, {}, TMeasureUnits::MM).dotsX(4), 25);
}

// A zero margin lies inside the 130- and 150-dot borders. Instead of going negative, the edges
// become the printable area itself: 0 to 4676 across and 0 to 6744 down.
TEST(PageGeometry, MarginsInsideTheUnprintableBorderStartAtThePrintableArea)
{
    const PageGeometry g = PageGeometry::Of(PageDevice::NoPrinter(), 96, 96, {0, 0, 0, 0}, TMeasureUnits::MM);
    EXPECT_EQ(g.left, 0);
    EXPECT_EQ(g.top, 0);
    EXPECT_EQ(g.right, 4676);
    EXPECT_EQ(g.bottom, 6744);
}

// In inches 10000 is one inch, 600 dots, taken as it is. The paper's bottom edge lies 150 dots
// past the printable area, so the margin ends at 6744 + 150 − 600 = 6294.
TEST(PageGeometry, InchMarginsAreNotDividedByTheCentimetre)
{
    const PageGeometry g = PageGeometry::Of(PageDevice::NoPrinter(), 96, 96, {10000, 10000, 10000, 10000},
                                            TMeasureUnits::Inches);
    EXPECT_EQ(g.left, 600 - 130);
    EXPECT_EQ(g.bottom, 6744 + 150 - 600);
}

// A screen resolution of zero gives a factor of one rather than a division by zero.
TEST(PageGeometry, NoScreenResolutionDoesNotDivideByZero)
{
    const PageGeometry g = PageGeometry::Of(PageDevice::NoPrinter(), 0, 0, {}, TMeasureUnits::MM);
    EXPECT_DOUBLE_EQ(g.scaleX, 1.0);
}

TEST(PrintMargins, UnitChangeConvertsToFourDecimals)
{
    // Margins are held in ten-thousandths of the unit, with 20000 standing for 2 in the metric
    // unit. 20000 becomes 7874, 15000 becomes 5906 and zero stays zero.
    const TPageParams inches = PrintMargins::Converted({20000, 20000, 15000, 0}, TMeasureUnits::MM, TMeasureUnits::Inches);
    EXPECT_EQ(inches, (TPageParams{7874, 7874, 5906, 0})); // 2 × 0.3937, 1.5 × 0.3937 = 0.59055 → 0.5906
    // Going back, 0.7874 × 2.54 = 1.999996, which is 2.0000 at four decimals, so the round trip
    // gives 20000 again.
    EXPECT_EQ(PrintMargins::Converted(inches, TMeasureUnits::Inches, TMeasureUnits::MM).LeftMargin, 20000);
}

TEST(PrintMargins, TypedMarginsAreDecimalNumbersNotBelowZero)
{
    // Surrounding spaces are ignored, and 1.5 becomes 15000 ten-thousandths.
    EXPECT_EQ(PrintMargins::FromText(QStringLiteral(" 1.5 ")), 15000);
    EXPECT_EQ(PrintMargins::FromText(QStringLiteral("0.00005")), 0); // half a ten-thousandth goes to even
    // Trailing zeros are dropped, so 20000 reads "2".
    EXPECT_EQ(PrintMargins::ToText(20000), QStringLiteral("2"));
    // An empty string, letters, a comma decimal, a unit suffix, nan and 1e300 must each throw. Any
    // one that returns reaches ADD_FAILURE.
    for (const char *bad : {"", "abc", "1,5", "2cm", "nan", "1e300"}) {
        try {
            PrintMargins::FromText(QString::fromUtf8(bad));
            ADD_FAILURE() << bad << " was taken as a margin";
        } catch (const AppError &error) {
            // The message quotes the rejected text through its %1 placeholder.
            EXPECT_EQ(error.text(), QStringLiteral("页边距“%1”不是有效的数字！").arg(QString::fromUtf8(bad)));
        }
    }
    try {
        PrintMargins::FromText(QStringLiteral("-1"));
        ADD_FAILURE() << "a negative margin was taken";
    } catch (const AppError &error) {
        // A negative number gets a message of its own that does not quote the text.
        EXPECT_EQ(error.text(), QStringLiteral("页边距不能是负数！"));
    }
}

// ---- fitting the grid to the page ----

PageGeometry ledgerPage() { return PageGeometry::Of(PageDevice::NoPrinter(), 96, 96, {}, TMeasureUnits::MM); }
// Fits the page width by scaling the whole grid down.
const PrintOptions kScale{TPrintDBGridOption::pghFitGridToPageWidth};
// Fits by narrowing the columns first. Scaling takes over only once they reach their floor.
const PrintOptions kNarrow{TPrintDBGridOption::pghFitGridToPageWidth, TPrintDBGridOption::pghFitingByColWidths};

TEST(PrintedWidths, ANarrowGridIsNeverEnlarged)
{
    const PrintedWidths fit = PrintedWidths::Of({100, 100}, {}, ledgerPage(), kScale);
    EXPECT_EQ(fit.widths, (std::vector<int>{631, 631})); // (100 + 1) × 6.25 = 631.25
    EXPECT_FALSE(fit.scaled);
    // bandEnds holds the last column of each band, so {1} is one band made of columns 0 and 1.
    EXPECT_EQ(fit.bandEnds, std::vector<int>{1});
    // Unscaled, the left edge stays at the 342 dots PageGeometry gives.
    EXPECT_EQ(fit.left, 342);
}

TEST(PrintedWidths, AWideGridIsScaledDownWholeAndItsBodyGrows)
{
    const std::vector<int> screen(14, 66); // (66 + 1) × 6.25 = 418.75 → 419; 14 × 419 + 6 = 5872 against 3992
    const PrintedWidths fit = PrintedWidths::Of(screen, {}, ledgerPage(), kScale);
    ASSERT_TRUE(fit.scaled);
    // The grid width is the columns plus 6 dots. 5872 against a page of 3992 = 4334 − 342 forces
    // scaling.
    EXPECT_EQ(fit.gridWidth, 6 + 14 * 419);
    EXPECT_EQ(fit.pageWidth, 3992);
    // Columns keep their widths. The page rectangle is enlarged by 5872 / 3992 instead, so the
    // grid fills it when drawn at factor().
    EXPECT_EQ(fit.left, Rounding::MulDiv(342, 5872, 3992));
    EXPECT_EQ(fit.bottom, Rounding::MulDiv(6422, 5872, 3992));
    EXPECT_EQ(fit.right - fit.left, Rounding::MulDiv(4334, 5872, 3992) - Rounding::MulDiv(342, 5872, 3992));
    EXPECT_EQ(fit.bandEnds, std::vector<int>{13});
    EXPECT_NEAR(fit.factor(), 3992.0 / 5872, 1e-12);
}

TEST(PrintedWidths, NarrowingKeepsProportionsAndFillsNoMoreThanThePage)
{
    const PrintedWidths fit = PrintedWidths::Of({200, 400, 600}, {}, ledgerPage(), kNarrow);
    // The page width less the 6 dots outside the columns.
    const int available = 3992 - 6;
    EXPECT_FALSE(fit.scaled);
    int sum = 0;
    for (int width : fit.widths)
        sum += width;
    EXPECT_LE(sum, available);
    // Columns of about 1256, 2506 and 3756 dots are cut down to fit. Rounding each of the three
    // may lose a little, hence two dots of slack.
    EXPECT_GE(sum, available - 2);
    // The ratio of the screen widths plus one, 601 to 201, survives the narrowing.
    EXPECT_NEAR(double(fit.widths[2]) / fit.widths[0], 601.0 / 201.0, 0.01);
}

TEST(PrintedWidths, NarrowingStopsAtTwoTextMarginsAndThenScales)
{
    // 400 columns of 61 × 6.25 = 381 dots cannot narrow below 24, twice the 12-dot text margin.
    // 400 × 24 = 9600 still exceeds 3986, so the grid is scaled as well.
    const PrintedWidths fit = PrintedWidths::Of(std::vector<int>(400, 60), {}, ledgerPage(), kNarrow);
    for (int width : fit.widths)
        EXPECT_GE(width, 24);
    EXPECT_TRUE(fit.scaled);
}

TEST(PrintedWidths, WithoutFittingColumnsThatDoNotFitGoToTheNextBand)
{
    // The first two columns fill the page; the third gets pages of its own.
    const PrintedWidths fit = PrintedWidths::Of({310, 310, 100}, {}, ledgerPage(), PrintOptions{});
    // Each of the first two columns is 311 × 6.25 → 1944 dots, and 6 + 2 × 1944 = 3894 fits in
    // 3992. The third, 631 dots, does not fit, so bands end at columns 1 and 2. bandStart(1) is
    // the column after the first band's end.
    EXPECT_EQ(fit.bandEnds, (std::vector<int>{1, 2}));
    EXPECT_EQ(fit.bandStart(1), 2);
}

TEST(PrintedWidths, AColumnWiderThanThePageIsClippedToItAndBandsStillAdvance)
{
    const PrintedWidths fit = PrintedWidths::Of({50, 2000, 2000}, {}, ledgerPage(), PrintOptions{});
    // A column of 2001 × 6.25 = 12506 dots is cut to the 3992-dot page.
    EXPECT_EQ(fit.effectiveWidths[1], 3992);
    // Nothing fits beside a full-page column, so each of the three columns makes its own band.
    EXPECT_EQ(fit.bandEnds, (std::vector<int>{0, 1, 2}));
}

TEST(PrintedWidths, APageWithoutWidthDividesByNothing)
{
    // Margins of 12 cm are 2835 dots. That puts the left edge at 2835 − 130 = 2705 and the right
    // at 4676 + 130 − 2835 = 1971, a page of negative width.
    const PageGeometry none = PageGeometry::Of(PageDevice::NoPrinter(), 96, 96, {120000, 120000, 120000, 120000},
                                               TMeasureUnits::MM);
    const PrintedWidths fit = PrintedWidths::Of({100, 100}, {}, none, kNarrow);
    EXPECT_FALSE(fit.scaled);
    // Nothing is scaled, and each column comes out zero wide rather than being divided by the page
    // width.
    EXPECT_EQ(fit.effectiveWidths, (std::vector<int>{0, 0}));
}
} // namespace
