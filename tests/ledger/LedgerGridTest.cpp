/*
 * Checks the ledger grid as the logged-in main form shows it: its fourteen titled columns and
 * footer, how values are formatted and colored, sorting by title clicks, relisting with the
 * refresh button and F5, row selection, column widths and a failed query. Rows go into the test
 * database before startLoggedIn, which lists them, or after it to stand for another till. The
 * fixture's clickTitle clicks a column header and gridColumn reads that column's shown texts.
 * Column indexes come from LedgerGrid::ColumnOf, so the tests follow the field-to-column map.
 */
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "gridsvc/FooterBar.h"
#include "gridsvc/GridModel.h"
#include "ledger/LedgerGrid.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "store/SaleRecord.h"
#include "tests/support/AppFixture.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
const int kProfit = LedgerGrid::ColumnOf(SaleField::Profit);
const int kDate = LedgerGrid::ColumnOf(SaleField::Date);

using LedgerView = AppFixture;
} // namespace

TEST_F(LedgerView, ShowsTheFourteenColumnsWithTheirTitles)
{
    startLoggedIn();
    QStringList titles;
    for (int i = 0; i < grid().columnCount(); ++i)
        titles << grid().view()->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titles, (QStringList{"商品类别", "商品名称", "商品编码", "规格型号", "进货单价", "销售单价", "销售数量",
                                   "销售合计", "利 润", "欠款金额", "销售日期", "客户名称", "手 机", "备 注"}));
    // The category column's footer carries the total label; the footers of the numeric columns
    // carry sums.
    EXPECT_EQ(grid().footerText(LedgerGrid::ColumnOf(SaleField::Category)), "总计");
    // No edit triggers: cells are never edited in place, and the tooltip points to a double click
    // for changes.
    EXPECT_EQ(grid().view()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid().view()->toolTip(), "点列标题进行排序，双击记录进行修改");
}

TEST_F(LedgerView, NumbersDatesAndNullsAppearAsTheShopkeeperReadsThem)
{
    // The total 0.1 × 3 is 0.30000000000000004 as a double, yet shows as 0.3. The null profit
    // shows empty, and 1e15 shows as "1E15".
    db.insertSale({.category = "文具", .name = "钢笔", .cost = 0.1, .price = 0.3, .quantity = 3, .total = 0.1 * 3,
                   .profit = QVariant(), .owed = 1e15, .date = "2026-12-01"});
    startLoggedIn();
    const auto *model = grid().view()->model();
    EXPECT_EQ(model->index(0, LedgerGrid::ColumnOf(SaleField::Cost)).data().toString(), "0.1");
    EXPECT_EQ(model->index(0, LedgerGrid::ColumnOf(SaleField::Total)).data().toString(), "0.3");
    EXPECT_EQ(model->index(0, LedgerGrid::ColumnOf(SaleField::Profit)).data().toString(), "");
    EXPECT_EQ(model->index(0, LedgerGrid::ColumnOf(SaleField::Owed)).data().toString(), "1E15");
    EXPECT_EQ(model->index(0, kDate).data().toString(), "2026-12-01");
    // Text is centered, and the profit column is drawn in red.
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(model->index(0, kProfit).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

TEST_F(LedgerView, RowsAlternateWhiteAndGrey)
{
    db.insertSampleSales(3);
    startLoggedIn();
    const auto *model = grid().view()->model();
    // Even rows are white and odd rows grey (238, 238, 238).
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(238, 238, 238));
    EXPECT_EQ(model->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
}

TEST_F(LedgerView, TitleClicksSortDescendingAscendingDescendingAndAnotherColumnStartsOver)
{
    db.insertSale({.category = "A", .profit = 5, .date = "2026-12-02"});
    db.insertSale({.category = "B", .profit = -3, .date = "2026-12-09"});
    db.insertSale({.category = "C", .profit = 12, .date = "2026-12-01"});
    startLoggedIn();

    // The first click sorts descending (12, 5, −3), the second ascending, the third descending
    // again.
    clickTitle(kProfit);
    EXPECT_EQ(gridColumn(kProfit), (QStringList{"12", "5", "-3"}));
    EXPECT_EQ(grid().sortMarker(kProfit), SortMarker::smDown);
    clickTitle(kProfit);
    EXPECT_EQ(gridColumn(kProfit), (QStringList{"-3", "5", "12"}));
    EXPECT_EQ(grid().sortMarker(kProfit), SortMarker::smUp);
    clickTitle(kProfit);
    EXPECT_EQ(gridColumn(kProfit), (QStringList{"12", "5", "-3"}));
    EXPECT_EQ(grid().sortMarker(kProfit), SortMarker::smDown);

    // Another column starts over at descending and clears the profit column's marker.
    clickTitle(kDate);
    EXPECT_EQ(gridColumn(kDate), (QStringList{"2026-12-09", "2026-12-02", "2026-12-01"}));
    EXPECT_EQ(grid().sortMarker(kDate), SortMarker::smDown);
    EXPECT_EQ(grid().sortMarker(kProfit), SortMarker::smNone);
}

TEST_F(LedgerView, NewListingComesInTheEngineOrderWhileTheMarkerStays)
{
    db.insertSale({.category = "A", .profit = 1});
    db.insertSale({.category = "B", .profit = 2});
    startLoggedIn();
    clickTitle(kProfit);
    EXPECT_EQ(gridColumn(LedgerGrid::ColumnOf(SaleField::Category)), (QStringList{"B", "A"}));
    // Button12 relists in the engine's order, A then B, while the profit marker keeps showing
    // descending.
    main().Button12->click();
    EXPECT_EQ(gridColumn(LedgerGrid::ColumnOf(SaleField::Category)), (QStringList{"A", "B"}));
    EXPECT_EQ(grid().sortMarker(kProfit), SortMarker::smDown);
}

TEST_F(LedgerView, F5ListsEverySaleAgainWithWhatOtherTillsAdded)
{
    db.insertSale({.category = "A"});
    startLoggedIn();
    waitForMainActive();
    // A sale inserted after listing is not shown until F5 lists again.
    db.insertSale({.category = "B"}); // at another till
    EXPECT_EQ(gridColumn(LedgerGrid::ColumnOf(SaleField::Category)), (QStringList{"A"}));
    QTest::keyClick(grid().view(), Qt::Key_F5);
    EXPECT_EQ(gridColumn(LedgerGrid::ColumnOf(SaleField::Category)), (QStringList{"A", "B"}));
}

TEST_F(LedgerView, TitleClickOnAClosedLedgerOnlyMovesTheMarker)
{
    startLoggedIn();
    // With the dataset closed, a title click shows no error and leaves the ledger closed; only the
    // marker changes.
    ledger().close();
    clickTitle(kProfit);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(grid().sortMarker(kProfit), SortMarker::smDown);
    EXPECT_FALSE(ledger().isActive());
}

TEST_F(LedgerView, ClickingARowMakesItTheCurrentSale)
{
    db.insertSampleSales(5);
    startLoggedIn();
    QTableView *view = grid().view();
    const QRect cell = view->visualRect(view->model()->index(1, LedgerGrid::ColumnOf(SaleField::Code)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    // Clicking view row 1 moves the dataset cursor to record 1, and its code field matches the
    // clicked cell.
    EXPECT_EQ(ledger().recNo(), 1);
    EXPECT_EQ(ledger().fieldByName(SaleRecord::Name(SaleField::Code)).asString(), view->model()->index(1, LedgerGrid::ColumnOf(SaleField::Code)).data().toString());
}

TEST_F(LedgerView, HiddenColumnKeepsItsPlaceAndTheOthersFillTheWidth)
{
    startLoggedIn();
    QTableView *view = grid().view();
    auto totalWidth = [&] {
        int sum = 0;
        for (int i = 0; i < grid().columnCount(); ++i)
            if (grid().isColumnVisible(i))
                sum += grid().columnWidth(i);
        return sum;
    };
    // Visible column widths add up to the viewport width. Hiding profit spreads its width over the
    // others while the column keeps its logical position.
    EXPECT_EQ(totalWidth(), view->viewport()->width());
    grid().setColumnVisible(kProfit, false);
    EXPECT_EQ(totalWidth(), view->viewport()->width());
    EXPECT_EQ(grid().columnPosition(kProfit), kProfit);
    grid().setColumnVisible(kProfit, true);
    EXPECT_EQ(totalWidth(), view->viewport()->width());
}

TEST_F(LedgerView, FailedListingLeavesTheGridEmptyWithTheEngineError)
{
    db.insertSampleSales(2);
    startLoggedIn();
    // Dropping the table makes the next listing fail: the engine's error text appears in a
    // critical box, and the grid is left with no rows rather than the old ones.
    db.exec("drop table data");
    main().Button12->click();
    EXPECT_EQ(boxes.lastText(), "no such table: data");
    EXPECT_EQ(boxes.boxes().back().icon, QMessageBox::Critical);
    EXPECT_EQ(grid().view()->model()->rowCount(), 0);
}
