/*
 * Checks that the main form's two column-hiding check boxes hide and show ledger grid columns by
 * field rather than by screen position. columnsBut maps every listed sale field except the given
 * ones to its grid column, which gives the expected visible set. Each test logs in through the
 * fixture, clicks the boxes and compares the grid's visible columns with that set.
 */
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "ledger/EntryPanel.h"
#include "ledger/LedgerGrid.h"
#include "tests/support/AppFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

using ColumnHidingTest = AppFixture;

namespace {
// The ledger's fields except the given ones.
QList<int> columnsBut(std::initializer_list<SaleField> hidden)
{
    QList<int> columns;
    for (SaleField field : SaleRecord::ListedFields())
        if (std::find(hidden.begin(), hidden.end(), field) == hidden.end())
            columns << LedgerGrid::ColumnOf(field);
    return columns;
}

const int kCost = LedgerGrid::ColumnOf(SaleField::Cost);
const int kProfit = LedgerGrid::ColumnOf(SaleField::Profit);
} // namespace

TEST_F(ColumnHidingTest, EachBoxHidesItsColumnsAtOnceAndShowsThemAgain)
{
    startLoggedIn();
    auto visible = [&] {
        QList<int> columns;
        for (int i = 0; i < grid().columnCount(); ++i)
            if (grid().isColumnVisible(i))
                columns << i;
        return columns;
    };
    QTest::mouseClick(main().CheckBox5, Qt::LeftButton);
    // CheckBox5 hides the cost and profit columns; CheckBox6 adds customer, mobile and remark.
    EXPECT_EQ(visible(), columnsBut({SaleField::Cost, SaleField::Profit}));
    EXPECT_TRUE(main().Panel3->Edit15->isVisibleTo(main().Panel3)) << "the panel's own box decides there";
    QTest::mouseClick(main().CheckBox6, Qt::LeftButton);
    EXPECT_EQ(visible(), columnsBut({SaleField::Cost, SaleField::Profit, SaleField::Customer, SaleField::Mobile,
                                     SaleField::Remark}));
    QTest::mouseClick(main().CheckBox5, Qt::LeftButton);
    QTest::mouseClick(main().CheckBox6, Qt::LeftButton);
    // Unchecking both boxes brings back all 14 columns.
    EXPECT_EQ(visible().size(), 14);
}

TEST_F(ColumnHidingTest, DraggedColumnIsStillTheOneHidden)
{
    startLoggedIn();
    // The column is moved to the far left but keeps its logical index. Hiding therefore acts on
    // the profit field, and the moved position survives the hide.
    grid().moveColumn(kProfit, 0); // dragged to the far left
    QTest::mouseClick(main().CheckBox5, Qt::LeftButton);
    EXPECT_FALSE(grid().isColumnVisible(kProfit));
    EXPECT_FALSE(grid().isColumnVisible(kCost));
    EXPECT_TRUE(grid().isColumnVisible(LedgerGrid::ColumnOf(SaleField::Model)));
    EXPECT_EQ(grid().columnPosition(kProfit), 0);
}
