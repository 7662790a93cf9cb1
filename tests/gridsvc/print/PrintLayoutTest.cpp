// Laying the ledger out: printed sums, refusals, the frame in dots, header
// heights, runs that stop or start again when the ledger changes under them.
#include "gridsvc/DBGridSumList.h"
#include "gridsvc/print/DBGridPrintSource.h"
#include "gridsvc/print/PrintLayout.h"
#include "ledger/LedgerGrid.h"
#include "ledger/LedgerPrint.h"
#include "store/SaleRecord.h"
#include "tests/gridsvc/print/PrintedLedger.h"
#include "tests/support/QtPrinters.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <cmath>

namespace {
// Takes pages as a preview would, optionally slowly (so that a run needs many
// slices) and optionally laying them out again when the ledger changes.
class PageRecorder : public PageSink {
public:
    explicit PageRecorder(bool startsOver = false, int pageMilliseconds = 0)
        : m_startsOver(startsOver), m_pageMilliseconds(pageMilliseconds) {}
    // Each recorder lays pages out on the 600-dpi sheet of PageDevice::NoPrinter, so the dot
    // values from PageGeometryTest hold here.
    PageDevice device() const override { return PageDevice::NoPrinter(); }
    // Clearing here means a layout that starts over records only its new pages. begun counts the
    // layouts.
    void begin(PrintLayout &) override { ++begun; pages.clear(); }
    void page(PrintLayout &, int index) override
    {
        pages.push_back(index);
        // A delay per page slows the run, so it spans several slices.
        if (m_pageMilliseconds)
            QThread::msleep(m_pageMilliseconds);
    }
    void end(PrintLayout *, PrintOutcome outcome) override { outcomes.push_back(outcome); }
    // Whether a ledger change lays the pages out again instead of stopping the run.
    bool startsOverOnChange() const override { return m_startsOver; }

    int begun = 0;
    std::vector<int> pages;
    std::vector<PrintOutcome> outcomes;

private:
    bool m_startsOver;
    int m_pageMilliseconds;
};

class PrintLayoutTest : public PrintedLedger {
protected:
    // Starts a run, waits for it to end and hands back its layout, or null when PrintTo gives no
    // run.
    std::shared_ptr<PrintLayout> printTo(const std::shared_ptr<PageRecorder> &recorder)
    {
        PrintRun *run = print.PrintTo(recorder);
        waitForRun(run);
        return run ? run->layout() : nullptr;
    }
    Sale sale(double total) { return {.name = QStringLiteral("钢笔"), .total = total, .date = "2026-12-01"}; }
};

TEST_F(PrintLayoutTest, PrintedSumsAddAsTheFooterDoes)
{
    // Two totals at and below the fourth decimal, which add to 0.00015.
    db.insertSale(sale(0.0001));
    db.insertSale(sale(0.00005));
    relist();
    // The grid's footer shows that sum at four decimals.
    ASSERT_EQ(grid.footerText(LedgerGrid::ColumnOf(SaleField::Total)), QStringLiteral("0.0002"));
    const auto layout = printTo(std::make_shared<PageRecorder>());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->sum(7).value(), 2);
    // The printed total must read exactly as the grid's footer does.
    EXPECT_EQ(layout->footerCellText(LedgerGrid::ColumnOf(SaleField::Total)), grid.footerText(LedgerGrid::ColumnOf(SaleField::Total)));
    EXPECT_EQ(layout->footerCellText(1), QStringLiteral("2"));
    // Column 0 carries the footer's label rather than a sum.
    EXPECT_EQ(layout->footerCellText(0), QStringLiteral("总计"));
}

TEST_F(PrintLayoutTest, AnEmptyLedgerPrintsZeroSums)
{
    relist();
    const auto layout = printTo(std::make_shared<PageRecorder>());
    ASSERT_TRUE(layout);
    // Columns 7 to 9 and column 1 print zero instead of staying blank.
    for (int column : {7, 8, 9})
        EXPECT_EQ(layout->footerCellText(column), QStringLiteral("0"));
    EXPECT_EQ(layout->footerCellText(1), QStringLiteral("0"));
    // An empty ledger still gives one page.
    EXPECT_EQ(layout->pages().size(), 1u);
}

TEST_F(PrintLayoutTest, TheFrameIsInDotsOfTheSheet)
{
    list(3);
    const auto layout = printTo(std::make_shared<PageRecorder>());
    ASSERT_TRUE(layout);
    const LayoutFrame &frame = layout->frame();
    // The padding and pen match the 600-dpi case in PageGeometryTest.
    EXPECT_EQ(frame.geometry.hpad, 12);
    EXPECT_EQ(frame.geometry.pen, 6);
    // The grid's 14-pixel font at 600 / 96 dots a pixel, in the print face.
    EXPECT_EQ(frame.cells->font().pixelSize(), 88);
    EXPECT_EQ(frame.cells->font().families().value(0), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(frame.cells->font().families().contains(QStringLiteral("WenQuanYi Micro Hei")));
    // The ledger's grid is wider than the page and is scaled down whole.
    EXPECT_TRUE(frame.fit.scaled);
    // Scaling keeps every column in a single band.
    EXPECT_EQ(frame.fit.bandCount(), 1);
}

TEST_F(PrintLayoutTest, OptimalWidthsFitTheWidestTextOfEachColumn)
{
    const QString longName = QStringLiteral("一个名字比标题宽得多的商品，写满了规格");
    // The sum of the totals has one digit more than either total.
    db.insertSale({.name = longName, .total = 60000000, .date = "2026-12-01"});
    db.insertSale({.name = QStringLiteral("笔"), .total = 50000000, .date = "2026-12-02"});
    relist();
    // Optimal widths are on and fitting is off, so the measured widths reach the page neither
    // narrowed nor scaled.
    print.Options.set(TPrintDBGridOption::pghOptimalColWidths, true);
    print.Options.set(TPrintDBGridOption::pghFitGridToPageWidth, false);
    const auto layout = printTo(std::make_shared<PageRecorder>());
    ASSERT_EQ(lastOutcome, PrintOutcome::Complete);
    const LayoutFrame &frame = layout->frame();
    // Each column gets the text margin on both sides: 2 × 12 = 24 dots at 600 dpi.
    const int margins = 2 * frame.geometry.hpad;
    const auto width = [&](SaleField field) { return frame.fit.widths[size_t(LedgerGrid::ColumnOf(field))]; };
    const auto fits = [&](const QFont &font, const QString &text) {
        // Advances are rounded up to whole dots before the margins are added.
        return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + margins;
    };
    // The widest cell sets the width, the caption a floor, the footer's sum counts too.
    EXPECT_EQ(width(SaleField::Name), fits(frame.cells->font(), longName));
    EXPECT_NEAR(width(SaleField::Code), fits(frame.titles->font(), QStringLiteral("商品编码")), 1)
        << "an empty column is as wide as its caption";
    // The total column is sized by its footer, whose sum 110000000 is one digit longer than either
    // cell.
    EXPECT_EQ(width(SaleField::Total), fits(frame.footers->font(), layout->footerCellText(LedgerGrid::ColumnOf(SaleField::Total))));
    EXPECT_FALSE(frame.fit.scaled);
}

struct HeaderCase {
    const char *name;
    QStringList left, center, right;
    TPageTextLineType line;
    int textLines; // of the tallest text; the height is these lines, 30 dots, then the line gaps
    // Dots of the ruled lines: 30 for a single line, 50 for a double and none without.
    int lineGaps;
};

void PrintTo(const HeaderCase &c, std::ostream *out) { *out << c.name; }

class HeaderHeights : public PrintedLedger, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderHeights, AtSixHundredDots)
{
    const HeaderCase &c = GetParam();
    list(1);
    print.PageHeader = TPageText{.CenterText = c.center, .LeftText = c.left, .LineType = c.line, .RightText = c.right};
    // Built directly without a run. One step is enough for the frame and the header rectangle to
    // exist.
    PrintLayout layout(std::make_shared<DBGridPrintSource>(grid), print.job(), PageDevice::NoPrinter());
    layout.step();
    const int spacing = layout.frame().headerText->lineSpacing();
    // With no text the height is only the lines. LedgerHeader is one line spacing + 30 + 50.
    // TallestOfThree is three spacings + 30, taken from its three-line centre text.
    const int expected = c.textLines ? c.textLines * spacing + 30 + c.lineGaps : c.lineGaps;
    EXPECT_EQ(layout.frame().headerRect.height(), expected);
}

INSTANTIATE_TEST_SUITE_P(PageHeader, HeaderHeights, testing::Values(
    HeaderCase{"Nothing", {}, {}, {}, TPageTextLineType::pcltNon, 0, 0},
    HeaderCase{"SingleLineOnly", {}, {}, {}, TPageTextLineType::pcltSingleLine, 0, 30},
    HeaderCase{"DoubleLineOnly", {}, {}, {}, TPageTextLineType::pcltDoubleLine, 0, 50},
    HeaderCase{"LedgerHeader", {}, {"Page. &[Page]"}, {}, TPageTextLineType::pcltDoubleLine, 1, 50},
    HeaderCase{"TallestOfThree", {"a"}, {"b", "c", "d"}, {"e", "f"}, TPageTextLineType::pcltNon, 3, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrintLayoutTest, NoVisibleColumnIsRefusedWithAMessage)
{
    list(3);
    for (int column = 0; column < grid.columnCount(); ++column)
        grid.setColumnVisible(column, false);
    auto recorder = std::make_shared<PageRecorder>();
    printTo(recorder);
    // With nothing to print the run is refused: one kNoColumn warning and no page drawn.
    EXPECT_EQ(lastOutcome, PrintOutcome::Failed);
    EXPECT_EQ(warnings, std::vector<QString>{PrintRefusal::kNoColumn});
    EXPECT_TRUE(recorder->pages.empty());
}

TEST_F(PrintLayoutTest, MarginsThatLeaveNoRoomOrAreNegativeAreRefused)
{
    list(3);
    // Each of the three margin sets is printed in turn, and each attempt is expected to be
    // refused.
    print.Page = {20000, 20000, 20000, 270000};
    printTo(std::make_shared<PageRecorder>());
    print.Page = {20000, -10000, 20000, 20000};
    printTo(std::make_shared<PageRecorder>());
    print.Page = {20000, 115000, 115000, 20000};
    printTo(std::make_shared<PageRecorder>());
    // Warnings come in the order of the attempts. The negative margin carries the same text
    // PrintMargins::FromText gives.
    EXPECT_EQ(warnings, (std::vector<QString>{PrintRefusal::kNoRoom, QStringLiteral("页边距不能是负数！"),
                                              PrintRefusal::kNoRoom}));
}

TEST_F(PrintLayoutTest, AHugeRemarkGetsAPageOfItsOwnAndTheLayoutGoesOn)
{
    list(3);
    // A remark of 10000 characters makes its row taller than a page body.
    db.insertSale({.name = QStringLiteral("钢笔"), .date = "2026-12-01", .remark = QString(10000, u'长')});
    list(3);
    const auto layout = printTo(std::make_shared<PageRecorder>());
    ASSERT_EQ(lastOutcome, PrintOutcome::Complete);
    std::vector<std::pair<int, int>> rows;
    for (const PagePlan &page : layout->pages())
        rows.emplace_back(page.firstRow, page.rowCount);
    // Three sales, the long one alone (clipped), then the rest and the footer.
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{0, 3}, {3, 1}, {4, 4}}));
}

TEST_F(PrintLayoutTest, ARunNeitherMovesTheCurrentRecordNorChangesTheBlocks)
{
    list(150);
    // The current record 7 and a spy on afterScroll show whether the run moves the ledger.
    ledger.moveTo(7);
    QSignalSpy scrolled(&ledger, &Dataset::afterScroll);
    const RichText after = print.AfterGridText;
    const auto layout = printTo(std::make_shared<PageRecorder>());
    EXPECT_EQ(lastOutcome, PrintOutcome::Complete);
    EXPECT_EQ(ledger.recNo(), 7);
    EXPECT_EQ(scrolled.count(), 0);
    EXPECT_EQ(print.AfterGridText, after);
    // The after-grid block still holds kTodayMark, so printing left the job's own text as it was.
    EXPECT_EQ(print.AfterGridText.paragraphs[1].runs[0].text, LedgerPrint::kTodayMark);
}

TEST_F(PrintLayoutTest, PagesComeOneSliceAtATimeBeforeTheRunEnds)
{
    list(300);
    auto recorder = std::make_shared<PageRecorder>(false, 25);
    PrintRun *run = print.PrintTo(recorder);
    QSignalSpy ready(run, &PrintRun::pagesReady);
    // Each page costs 25 ms, so the first pagesReady arrives with the run still going and only
    // page 0 handed over.
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_TRUE(run->isRunning());
    EXPECT_EQ(recorder->pages, std::vector<int>{0});
    waitForRun(run);
    EXPECT_EQ(lastOutcome, PrintOutcome::Complete);
    // By the end, every laid-out page has reached the recorder.
    EXPECT_EQ(int(recorder->pages.size()), int(run->layout()->pages().size()));
}

TEST_F(PrintLayoutTest, ALedgerChangingUnderAPrintStopsIt)
{
    list(300);
    auto recorder = std::make_shared<PageRecorder>(false, 25);
    PrintRun *run = print.PrintTo(recorder);
    // The sort is changed from a zero-delay timer, so the change happens on the event loop between
    // slices rather than inside the signal.
    QObject::connect(run, &PrintRun::pagesReady, run, [this] { QTimer::singleShot(0, [this] { ledger.setSort(SaleRecord::Name(SaleField::Name)); }); });
    waitForRun(run);
    EXPECT_EQ(lastOutcome, PrintOutcome::Changed);
    EXPECT_EQ(warnings, std::vector<QString>{PrintMessages::kLedgerChanged});
    // Pages laid out but never delivered show the run stopped part way through.
    EXPECT_LT(recorder->pages.size(), run->layout()->pages().size());
}

TEST_F(PrintLayoutTest, APreviewIsLaidOutAgainFromTheChangedLedger)
{
    list(300);
    auto recorder = std::make_shared<PageRecorder>(true, 25);
    PrintRun *first = print.PrintTo(recorder);
    bool changed = false;
    QObject::connect(first, &PrintRun::pagesReady, first, [&] {
        // std::exchange lets only the first pagesReady add a sale, so the second layout is not
        // changed in its turn.
        if (!std::exchange(changed, true))
            QTimer::singleShot(0, [this] { db.insertSampleSales(1); relist(); });
    });
    QSignalSpy firstEnded(first, &PrintRun::finished);
    ASSERT_TRUE(firstEnded.wait(10000));
    // The layout that starts over is a new run, reached through currentRun.
    PrintRun *second = print.currentRun();
    ASSERT_NE(second, first);
    waitForRun(second);
    EXPECT_EQ(lastOutcome, PrintOutcome::Complete);
    EXPECT_EQ(recorder->begun, 2);
    // The 300 listed sales and the one added.
    EXPECT_EQ(second->layout()->recordsTaken(), 301);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PrintLayoutTest, PrintingAgainStopsTheRunBefore)
{
    list(300);
    auto slow = std::make_shared<PageRecorder>(false, 25);
    PrintRun *first = print.PrintTo(slow);
    QSignalSpy firstEnded(first, &PrintRun::finished);
    auto recorder = std::make_shared<PageRecorder>();
    PrintRun *second = print.PrintTo(recorder);
    // PrintTo stops the earlier run before it returns, so finished has already fired exactly once.
    ASSERT_EQ(firstEnded.count(), 1);
    EXPECT_EQ(firstEnded.first().at(0).value<PrintOutcome>(), PrintOutcome::Stopped);
    EXPECT_EQ(slow->outcomes, std::vector<PrintOutcome>{PrintOutcome::Stopped});
    waitForRun(second);
    EXPECT_EQ(lastOutcome, PrintOutcome::Complete);
}
} // namespace
