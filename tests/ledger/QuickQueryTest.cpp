/*
 * Checks the quick-query box. Ticking conditions, filling their fields and pressing its Button2
 * replaces the grid's rows with the matching sales. Five sales are seeded; four carry the default
 * flag, and one carries flag "0", which queries never find though a full listing shows it. The
 * tests pin how each field matches (contains or ends with, ignoring letter case), how conditions
 * combine, the inclusive date range, how quotes and LIKE wildcards reach the engine, and that a
 * query result is dropped once the ledger is listed again.
 */
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "ledger/DateField.h"
#include "ledger/EntryPanel.h"
#include "ledger/LedgerGrid.h"
#include "ledger/QuickQuery.h"
#include "ledger/QuickQueryBox.h"
#include "tests/support/AppFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {
struct QuickQueryTest : AppOnBothEngines {
    QuickQueryBox &box() const { return *main().GroupBox5; }

    void SetUp() override
    {
        db.insertSale({.category = "书写笔类", .name = "钢笔", .code = "A-100", .model = "英雄616", .date = "2026-12-01"});
        db.insertSale({.category = "笔", .name = "笔记本", .code = "B-100", .model = "A5", .date = "2026-12-02"});
        db.insertSale({.category = "纸品", .name = "圆珠笔", .code = "A-1000", .model = "蓝色", .date = "2026-12-03"});
        // A quote in the name and % and _ in the code and model test how query text reaches the
        // engine.
        db.insertSale({.category = "Office", .name = "O'Brien pen", .code = "x%y", .model = "a_b", .date = "2026-12-04"});
        // Flag "0" marks a sale that quick queries skip.
        db.insertSale({.category = "笔", .name = "外来笔", .date = "2026-12-02", .flag = "0"});
        startLoggedIn();
    }

    // Runs the query with the current ticks and returns the result's name column in grid order.
    QStringList names()
    {
        QTest::mouseClick(box().Button2, Qt::LeftButton);
        return gridColumn(LedgerGrid::ColumnOf(SaleField::Name));
    }
    // Ticks only `tick` among the five condition boxes, or none when it is null, and fills `field`
    // when one is given. The other fields keep their text, which counts only while its box is
    // ticked.
    void only(QCheckBox *tick, QLineEdit *field, const QString &text)
    {
        for (QCheckBox *c : {box().CheckBox1, box().CheckBox2, box().CheckBox3, box().CheckBox4, box().CheckBox7})
            c->setChecked(c == tick);
        if (field)
            field->setText(text);
    }
};
} // namespace

TEST_P(QuickQueryTest, CategoryAndModelContainTheTextNameAndCodeEndWithIt)
{
    only(box().CheckBox1, box().Edit24, "笔");
    // The categories 书写笔类 and 笔 both contain 笔, and 外来笔 is left out by its flag.
    EXPECT_EQ(names(), (QStringList{"钢笔", "笔记本"}));
    only(box().CheckBox2, box().Edit23, "笔");
    EXPECT_EQ(names(), (QStringList{"钢笔", "圆珠笔"})) << "a name that only starts with it is not found";
    only(box().CheckBox3, box().Edit25, "100");
    // A-1000 ends in 000, not 100, so it is not found.
    EXPECT_EQ(names(), (QStringList{"钢笔", "笔记本"}));
    only(box().CheckBox4, box().Edit29, "雄6");
    EXPECT_EQ(names(), (QStringList{"钢笔"}));
    only(box().CheckBox1, box().Edit24, "OFFICE");
    EXPECT_EQ(names(), (QStringList{"O'Brien pen"})) << "letter case is ignored";
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_P(QuickQueryTest, ConditionsCombineAndAnEmptyTickedFieldAddsNothing)
{
    only(box().CheckBox1, box().Edit24, "笔");
    box().CheckBox3->setChecked(true);
    box().Edit25->setText("B-100");
    // Both ticked conditions must hold.
    EXPECT_EQ(names(), (QStringList{"笔记本"}));
    box().Edit25->clear();
    // The code box is still ticked but empty, so only the category condition remains.
    EXPECT_EQ(names(), (QStringList{"钢笔", "笔记本"}));
}

TEST_P(QuickQueryTest, DateRangeIncludesBothEnds)
{
    only(box().CheckBox7, nullptr, {});
    box().DBDateTimeEdit2->setDate(QDate(2026, 12, 2));
    box().DBDateTimeEdit3->setDate(QDate(2026, 12, 3));
    // Both ends of the range are included, and 外来笔 of 2026-12-02 is still left out by its flag.
    EXPECT_EQ(names(), (QStringList{"笔记本", "圆珠笔"}));
    box().DBDateTimeEdit3->setDate(QDate(2026, 12, 2));
    EXPECT_EQ(names(), (QStringList{"笔记本"}));
    box().DBDateTimeEdit2->setDate(QDate(2026, 12, 4));
    EXPECT_EQ(names(), QStringList{}) << "a range that ends before it starts";
}

TEST_P(QuickQueryTest, OnlySalesFlaggedByTheProgramAreFoundWhileTheListingShowsAll)
{
    only(box().CheckBox1, box().Edit24, "笔");
    EXPECT_FALSE(names().contains("外来笔"));
    main().Button12->click();
    EXPECT_TRUE(gridColumn(LedgerGrid::ColumnOf(SaleField::Name)).contains("外来笔"));
}

TEST_P(QuickQueryTest, NothingTickedSaysSoAndListsEveryFlaggedSale)
{
    only(nullptr, nullptr, {});
    // With no condition ticked, every flagged sale comes back: four of the five.
    EXPECT_EQ(names().size(), 4);
    EXPECT_EQ(boxes.texts(), QStringList{"请选择查询条件并在相应的文本框中输入文字或数字"});
}

TEST_P(QuickQueryTest, QuoteIsSearchedForAndWildcardsKeepTheirMeaning)
{
    only(box().CheckBox2, box().Edit23, "O'Brien pen");
    EXPECT_EQ(names(), (QStringList{"O'Brien pen"}));
    EXPECT_TRUE(boxes.boxes().empty()) << "no engine error";
    only(box().CheckBox3, box().Edit25, "%y");
    // % stays a wildcard, so "%y" finds codes ending in y, which only x%y does.
    EXPECT_EQ(names(), (QStringList{"O'Brien pen"}));
    only(box().CheckBox4, box().Edit29, "_");
    EXPECT_EQ(names().size(), 4) << "the underscore matches any one character";
}

TEST_P(QuickQueryTest, EnterInADateFieldGoesToAddOnlyWhileThePanelIsOpen)
{
    // The focus checks need the main window to be active.
    waitForMainActive();
    box().DBDateTimeEdit2->setFocus();
    QTest::keyClick(box().DBDateTimeEdit2, Qt::Key_Return);
    EXPECT_TRUE(box().DBDateTimeEdit2->hasFocus()) << "the focus stays in the date field";
    // ToolButton7 opens the entry panel; from then on, Enter in a date field moves focus to the
    // panel's Button1.
    QTest::mouseClick(main().ToolBar2->ToolButton7, Qt::LeftButton);
    box().DBDateTimeEdit3->setFocus();
    QTest::keyClick(box().DBDateTimeEdit3, Qt::Key_Return);
    EXPECT_TRUE(main().Panel3->Button1->hasFocus());
}

TEST_P(QuickQueryTest, SortingTheResultStaysInMemoryAndTheNextListingShowsEverything)
{
    only(box().CheckBox1, box().Edit24, "笔");
    EXPECT_EQ(names(), (QStringList{"钢笔", "笔记本"}));
    clickTitle(LedgerGrid::ColumnOf(SaleField::Code)); // descending
    EXPECT_EQ(gridColumn(LedgerGrid::ColumnOf(SaleField::Name)), (QStringList{"笔记本", "钢笔"}));
    main().Button12->click();
    // Listing again queries the store and drops both the filter and the in-memory sort.
    EXPECT_EQ(grid().view()->model()->rowCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, QuickQueryTest, kBothEngines, testing::PrintToStringParamName());
