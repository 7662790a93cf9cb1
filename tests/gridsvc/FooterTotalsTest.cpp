// The ledger's footer as the shopkeeper sees it: the record count and the three
// totals, through listings, queries, changes, deletes and sorts.
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "gridsvc/DBGridSumList.h"
#include "gridsvc/FooterBar.h"
#include "gridsvc/TotalText.h"
#include "ledger/LedgerGrid.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "store/SaleRecord.h"
#include "store/Tdmfm.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolTip>

namespace {
// These are the footer columns under test; the record count is shown under the Name column.
const int kCount = LedgerGrid::ColumnOf(SaleField::Name);
const int kTotal = LedgerGrid::ColumnOf(SaleField::Total);
const int kProfit = LedgerGrid::ColumnOf(SaleField::Profit);
const int kOwed = LedgerGrid::ColumnOf(SaleField::Owed);

struct FooterTotals : AppFixture {
    // Count, sales total, profit and amount owed, as the footer shows them.
    QStringList footers() const
    {
        return {grid().footerText(kCount), grid().footerText(kTotal), grid().footerText(kProfit),
                grid().footerText(kOwed)};
    }
    // Lists the ledger again through the main form's button, which recounts every footer, as the
    // single recalcAll in the modify-and-delete case shows.
    void relist() { main().Button12->click(); }
    // Adds up the header section widths of visible columns only; the cases compare it with the
    // viewport width to prove the columns fill the view exactly.
    int filledWidth() const
    {
        int sum = 0;
        for (int i = 0; i < grid().columnCount(); ++i)
            sum += grid().isColumnVisible(i) ? grid().view()->horizontalHeader()->sectionSize(i) : 0;
        return sum;
    }
    // Header and footer are separate widgets, so the column's left edge is carried through global
    // coordinates into the footer's own; the cell spans the footer's full height.
    QRect footerCell(int column) const
    {
        const QHeaderView *titles = grid().view()->horizontalHeader();
        const QPoint title = titles->viewport()->mapToGlobal(QPoint(titles->sectionViewportPosition(column), 0));
        const int left = grid().footer()->mapFromGlobal(title).x();
        return {left, 0, titles->sectionSize(column), grid().footer()->height()};
    }
    // The tool tip that a pause of the mouse at that point shows.
    static QString toolTipAt(QWidget *widget, QPoint at)
    {
        // Hiding first stops a tip left over from an earlier call from being read back when this
        // event raises none.
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
        return QToolTip::text();
    }
    void clickTitle(int column)
    {
        QHeaderView *titles = grid().view()->horizontalHeader();
        // Clicks the middle of the column's title, half its width in from the left.
        const int x = titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2;
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
    }
    // Gives totals 37.5 + 20 + 2.25 = 59.75, profits 7.5 + null − 1 = 6.5 and owed 0 + 5 + 0.1 =
    // 5.1, over three records.
    void insertThreeSales()
    {
        db.insertSale({.category = "文具", .name = "钢笔", .total = 37.5, .profit = 7.5, .owed = 0, .date = "2026-12-01"});
        db.insertSale({.category = "饮料", .name = "矿泉水", .total = 20, .profit = QVariant(), .owed = 5, .date = "2026-12-03"});
        db.insertSale({.category = "文具", .name = "墨水", .total = 2.25, .profit = -1, .owed = 0.1, .date = "2026-12-04"});
    }
};
} // namespace

TEST_F(FooterTotals, EmptyLedgerShowsZeroUnderEveryTotal)
{
    startLoggedIn();
    EXPECT_EQ(footers(), (QStringList{"0", "0", "0", "0"}));
    // The category column carries the fixed label, and a column without a total stays empty.
    EXPECT_EQ(grid().footerText(LedgerGrid::ColumnOf(SaleField::Category)), "总计");
    EXPECT_EQ(grid().footerText(LedgerGrid::ColumnOf(SaleField::Code)), "");
}

TEST_F(FooterTotals, NullsCountAsRecordsButAddNothing)
{
    insertThreeSales();
    startLoggedIn();
    EXPECT_EQ(footers(), (QStringList{"3", "59.75", "6.5", "5.1"}));
}

TEST_F(FooterTotals, RunningTotalIsRoundedToTenThousandthsHalvesToEven)
{
    struct Case {
        std::vector<double> amounts;
        QString total;
    };
    // Each addition rounds the running total: in the third case 0.5 rounds to 0, then 1, then 1.5
    // rounds to 2 ten-thousandths; in the fourth, 1234.4 rounds to 1234 twice, where the exact sum
    // 0.12348 would give 0.1235.
    const Case cases[] = {
        {{0.00005, 0.00005}, "0"},     // each half rounds down to the even 0
        {{0.0001, 0.00005}, "0.0002"}, // 1.5 ten-thousandths round up to the even 2
        {{0.00005, 0.0001, 0.00005}, "0.0002"},
        {{0.12344, 0.00004}, "0.1234"},
    };
    startLoggedIn();
    for (const Case &c : cases) {
        // Each case starts from an empty table, and the relist recounts the footer from its rows.
        db.exec("delete from data");
        for (double amount : c.amounts)
            db.insertSale({.total = amount});
        relist();
        EXPECT_EQ(grid().footerText(kTotal), c.total) << c.total.toStdString();
    }
}

TEST_F(FooterTotals, ModifyAndDeleteMoveTheTotalsByThatRecordWithoutARecount)
{
    insertThreeSales();
    startLoggedIn();
    // A recount would emit recalcAll, so the spy proves that edits and deletes move the totals by
    // the changed record instead.
    QSignalSpy recounts(&grid().sumList(), &DBSumListProducer::recalcAll);

    ledger().moveTo(1); // 矿泉水: total 20, profit null, owed 5
    ledger().edit();
    ledger().setFieldValue(SaleRecord::Name(SaleField::Profit), 3.25);
    ledger().setFieldValue(SaleRecord::Name(SaleField::Total), 21.5);
    ledger().setFieldValue(SaleRecord::Name(SaleField::Owed), QVariant());
    ledger().post();
    // Total 59.75 + 1.5 = 61.25; profit 6.5 + 3.25 = 9.75, since the null had added nothing; owed
    // 5.1 − 5 = 0.1, since the null now adds nothing.
    EXPECT_EQ(footers(), (QStringList{"3", "61.25", "9.75", "0.1"}));

    ledger().moveTo(0); // 钢笔: total 37.5, profit 7.5, owed 0
    ledger().deleteCurrent();
    // Removing 钢笔 subtracts 37.5, 7.5 and 0, and one record.
    EXPECT_EQ(footers(), (QStringList{"2", "23.75", "2.25", "0.1"}));

    ledger().edit(); // a cancelled change leaves the totals alone
    ledger().setFieldValue(SaleRecord::Name(SaleField::Total), 1000);
    ledger().cancel();
    EXPECT_EQ(footers(), (QStringList{"2", "23.75", "2.25", "0.1"}));
    EXPECT_EQ(recounts.count(), 0);

    relist(); // and a fresh count agrees
    EXPECT_EQ(footers(), (QStringList{"2", "23.75", "2.25", "0.1"}));
    EXPECT_EQ(recounts.count(), 1);
}

TEST_F(FooterTotals, QueryShowsTheTotalsOfTheListedRowsOnly)
{
    insertThreeSales();
    startLoggedIn();
    RunQuery(ledger(), Sql("select rowid, * from data where a = ?", {"文具"}));
    EXPECT_EQ(footers(), (QStringList{"2", "39.75", "6.5", "0.1"}));
    RunQuery(ledger(), Sql("select rowid, * from data where a = ?", {"没有"}));
    EXPECT_EQ(footers(), (QStringList{"0", "0", "0", "0"}));
}

TEST_F(FooterTotals, SortingChangesNoTotal)
{
    // Counted in this order the total is 0.0002; counted in ascending order it would be 0.0001.
    for (double amount : {0.00005, 0.0001, 0.00005})
        db.insertSale({.total = amount});
    startLoggedIn();
    QSignalSpy recounts(&grid().sumList(), &DBSumListProducer::recalcAll);
    // Two clicks leave the column ascending, as the next line asserts; counted in that order, 0.5,
    // 0.5 and 1 would round to 0.0001, so 0.0002 shows the totals were kept.
    clickTitle(kTotal);
    clickTitle(kTotal);
    ASSERT_EQ(gridColumn(kTotal), (QStringList{"5E-5", "5E-5", "0.0001"}));
    // Profit and owed were not given for these sales, so their footers read 0.
    EXPECT_EQ(footers(), (QStringList{"3", "0.0002", "0", "0"}));
    EXPECT_EQ(recounts.count(), 0);
}

TEST_F(FooterTotals, AddedSaleCountsOnceTheLedgerIsListedAgain)
{
    insertThreeSales();
    startLoggedIn();
    // After the relist the sale appended through the data module's table counts: 59.75 + 12.3 =
    // 72.05, 6.5 + 2.1 = 8.6, and owed stays 5.1.
    AppendTable &table = m_session->dmfm().ADOTable5;
    table.append();
    table.setFieldValue(SaleRecord::Name(SaleField::Category), "饮料");
    table.setFieldValue(SaleRecord::Name(SaleField::Total), "12.3");
    table.setFieldValue(SaleRecord::Name(SaleField::Profit), "2.1");
    table.setFieldValue(SaleRecord::Name(SaleField::Owed), "0");
    table.post();
    relist();
    EXPECT_EQ(footers(), (QStringList{"4", "72.05", "8.6", "5.1"}));
}

TEST_F(FooterTotals, ClosedOrFailedListingShowsZero)
{
    insertThreeSales();
    startLoggedIn();
    // Dropping the table makes the next listing fail; its error text reaches a message box and
    // every total falls back to 0.
    db.exec("drop table data");
    relist();
    EXPECT_EQ(boxes.lastText(), "no such table: data");
    EXPECT_EQ(footers(), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(grid().footerText(LedgerGrid::ColumnOf(SaleField::Category)), "总计");
}

TEST_F(FooterTotals, FooterIsRepaintedOnEveryChange)
{
    insertThreeSales();
    startLoggedIn();
    // Counts paint events reaching the footer and returns false, so each paint still happens.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    grid().footer()->installEventFilter(&counter);
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"edit and post", [&] { ledger().edit(); ledger().setFieldValue(SaleRecord::Name(SaleField::Total), 1); ledger().post(); }},
        {"delete", [&] { ledger().deleteCurrent(); }},
        {"close", [&] { ledger().close(); }},
        {"listing", [&] { relist(); }},
    };
    for (const auto &[name, change] : changes) {
        // Pauses so that paints already pending settle before the count is taken.
        QTest::qWait(20);
        const int before = counter.paints;
        change();
        // Each change must be followed by a repaint within a second.
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 1000)) << name;
    }
}

TEST_F(FooterTotals, TotalBeyondTheFixedPointRangeShowsTheOverflowMark)
{
    struct Case {
        std::vector<double> amounts;
        QString total;
    };
    // Totals are held in ten-thousandths, so 1e15 becomes 1e19, past the range, while 9e14 +
    // 2.2e13 = 9.22e14 stays inside; each sale carries profit 1, so the profit footer equals the
    // sale count and shows the overflow stays in its own column.
    const Case cases[] = {
        {{1e15, 1}, TotalText::kOverflow},
        {{2e15, 1}, TotalText::kOverflow},
        {{-1e15}, TotalText::kOverflow},
        {{9e14, 2.2e13}, "922000000000000"},                 // just inside the range
        {{922337203685477.5}, "922337203685478"},            // 15 digits of the largest total
        {{1e15, -1e15, 5}, TotalText::kOverflow},           // once past the range, a running total cannot come back
    };
    startLoggedIn();
    for (const Case &c : cases) {
        db.exec("delete from data");
        for (double amount : c.amounts)
            db.insertSale({.total = amount, .profit = 1});
        relist();
        EXPECT_EQ(grid().footerText(kTotal), c.total) << c.amounts.front();
        EXPECT_EQ(grid().footerText(kProfit), QString::number(c.amounts.size()));
    }
}

TEST_F(FooterTotals, ChangeThatTakesATotalPastTheRangeShowsTheMarkUntilTheNextListing)
{
    // 9e14 + 1 lists fine; changing the 1 to 1e14 carries the running total to 1e15, past the
    // range.
    db.insertSale({.total = 9e14});
    db.insertSale({.total = 1});
    startLoggedIn();
    ledger().moveTo(1);
    ledger().edit();
    ledger().setFieldValue(SaleRecord::Name(SaleField::Total), 1e14);
    ledger().post();
    EXPECT_EQ(grid().footerText(kTotal), TotalText::kOverflow);
    ledger().deleteCurrent();
    // The delete subtracts from a total already past the range, so the mark stays; only a fresh
    // listing recounts 900000000000000.
    EXPECT_EQ(grid().footerText(kTotal), TotalText::kOverflow);
    relist();
    EXPECT_EQ(grid().footerText(kTotal), "900000000000000");
}

TEST_F(FooterTotals, LargeTotalsShowWholeAtTheNormalWindowSize)
{
    db.insertSale({.category = "家电", .name = "冰箱", .total = 1234567890.25, .profit = -98765432.1234,
                   .owed = 139539.5});
    db.insertSale({.category = "家电", .name = "空调", .total = 1, .profit = 0.0001, .owed = 1095000});
    startLoggedIn();
    // The widths checked below depend on this window size.
    ASSERT_EQ(main().size(), QSize(929, 640));
    // Profit is −98765432.1234 + 0.0001 = −98765432.1233, and owed is 139539.5 + 1095000 =
    // 1234539.5.
    ASSERT_EQ(footers(), (QStringList{"2", "1234567891.25", "-98765432.1233", "1234539.5"}));
    const QHeaderView *titles = grid().view()->horizontalHeader();
    for (int column : {kTotal, kProfit, kOwed}) {
        // Each total column must be at least as wide as its text needs, and the footer must show
        // that text uncut.
        EXPECT_GE(titles->sectionSize(column), grid().footer()->neededWidth(column)) << column;
        EXPECT_EQ(grid().footer()->shownText(column), grid().footerText(column));
    }
    EXPECT_EQ(filledWidth(), grid().view()->viewport()->width());
    QTest::qWait(50);
    KeepScreenshot(main(), "footer-large-totals");
}

TEST_F(FooterTotals, ColumnWidensWhenARecountMakesItsTotalWiderAndNarrowsAgain)
{
    db.insertSale({.total = 5});
    startLoggedIn();
    QHeaderView *titles = grid().view()->horizontalHeader();
    const int narrow = titles->sectionSize(kTotal);
    db.insertSale({.total = 123456789012.5});
    relist();
    // 5 + 123456789012.5 = 123456789017.5, which needs a wider column than the first total did.
    EXPECT_EQ(grid().footerText(kTotal), "123456789017.5");
    EXPECT_GE(titles->sectionSize(kTotal), grid().footer()->neededWidth(kTotal));
    EXPECT_GT(titles->sectionSize(kTotal), narrow);
    EXPECT_EQ(filledWidth(), grid().view()->viewport()->width());
    // Deleting the large sale and relisting must give the column back exactly its first width.
    db.exec("delete from data where \"6\" > 100");
    relist();
    EXPECT_EQ(titles->sectionSize(kTotal), narrow);
}

TEST_F(FooterTotals, TotalThatCannotShowWholeIsCutOffVisiblyAndWholeInItsToolTip)
{
    db.insertSale({.total = 1234539.5});
    startLoggedIn();
    // Columns the user sets narrower than their totals.
    grid().setAutoFitColWidths(false);
    grid().setColumnWidth(kTotal, 40);
    const QString shown = grid().footer()->shownText(kTotal);
    // The cut text ends in an ellipsis, and what precedes the ellipsis is a prefix of the whole
    // total.
    EXPECT_TRUE(shown.endsWith(u'…')) << shown.toStdString();
    EXPECT_TRUE(QString("1234539.5").startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_EQ(toolTipAt(grid().footer(), footerCell(kTotal).center()), "1234539.5");
    KeepScreenshot(*grid().footer(), "footer-cut-off");

    db.exec("update data set \"6\" = 1e16");
    relist();
    // A total past the range gets the overflow hint as its tip instead of a number.
    EXPECT_EQ(toolTipAt(grid().footer(), footerCell(kTotal).center()), TotalText::kOverflowHint);
}

TEST_F(FooterTotals, NumberCellTooNarrowForItsTextHasItAsToolTip)
{
    db.insertSale({.total = 1234567890.25, .owed = 1});
    startLoggedIn();
    grid().setAutoFitColWidths(false);
    grid().setColumnWidth(kTotal, 40);
    QTableView *rows = grid().view();
    // The data cell at 40 pixels cannot show 1234567890.25, so its tip shows the value whole.
    EXPECT_EQ(toolTipAt(rows->viewport(), rows->visualRect(rows->model()->index(0, kTotal)).center()), "1234567890.25");
    // A cell whose text fits has the grid's hint.
    EXPECT_EQ(toolTipAt(rows->viewport(), rows->visualRect(rows->model()->index(0, kOwed)).center()),
              "点列标题进行排序，双击记录进行修改");
}
