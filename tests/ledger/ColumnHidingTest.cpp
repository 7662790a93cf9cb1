#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "ledger/EntryPanel.h"
#include "tests/support/AppFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using ColumnHidingTest = AppFixture;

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
    EXPECT_EQ(visible(), (QList<int>{0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(main().Panel3->Edit15->isVisibleTo(main().Panel3)) << "the panel's own box decides there";
    QTest::mouseClick(main().CheckBox6, Qt::LeftButton);
    EXPECT_EQ(visible(), (QList<int>{0, 1, 2, 3, 5, 6, 7, 9, 10}));
    QTest::mouseClick(main().CheckBox5, Qt::LeftButton);
    QTest::mouseClick(main().CheckBox6, Qt::LeftButton);
    EXPECT_EQ(visible().size(), 14);
}

TEST_F(ColumnHidingTest, DraggedColumnIsStillTheOneHidden)
{
    startLoggedIn();
    grid().moveColumn(8, 0); // profit dragged to the far left
    QTest::mouseClick(main().CheckBox5, Qt::LeftButton);
    EXPECT_FALSE(grid().isColumnVisible(8));
    EXPECT_FALSE(grid().isColumnVisible(4));
    EXPECT_TRUE(grid().isColumnVisible(3));
    EXPECT_EQ(grid().columnPosition(8), 0);
}
