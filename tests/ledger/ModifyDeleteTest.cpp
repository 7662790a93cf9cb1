/*
 * Drives the ledger's modify and delete actions through the real main window. Sales are seeded
 * into the store, grid rows are clicked and double-clicked with the mouse, the entry panel is
 * edited, and each confirmation box is answered ahead of time through the box recorder. Each test
 * then checks the stored rows with SQL, the grid's rows and current record, and the state of the
 * panel and the delete tool button. A double click loads a sale into the panel, and the panel's
 * modify button writes back that loaded sale, not whichever row is current when it is pressed.
 * Most tests run on both engines, while the date-text cases run on the SQLite engine alone.
 */
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "ledger/DateField.h"
#include "ledger/EntryPanel.h"
#include "ledger/LedgerGrid.h"
#include "ledger/QuickQueryBox.h"
#include "store/Dataset.h"
#include "store/SaleRecord.h"
#include "tests/support/AppFixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {
struct ModifyDeleteSteps : AppFixture {
    explicit ModifyDeleteSteps(EngineKind engine) : AppFixture(engine) {}
    // Panel3 is the entry panel that a double click fills and that the modify button (Button3)
    // writes from.
    EntryPanel &panel() const { return *main().Panel3; }

    void SetUp() override
    {
        // The stored total 40 and profit 9 differ from 12.5 × 3 = 37.5, so a test can tell loaded
        // values from recomputed ones. Its flag "x" differs from the "1" the other rows get, which
        // lets a modify show that the flag is kept.
        db.insertSale({.category = "文具", .name = "钢笔", .code = "P1", .cost = 10, .price = 12.5, .quantity = 3, .total = 40,
                       .profit = 9, .owed = 0, .date = "2026-12-01", .customer = "张三", .unit = "支", .flag = "x"});
        db.insertSale({.category = "饮料", .name = "矿泉水", .code = "P2", .cost = 1, .price = 2, .quantity = 10, .total = 20,
                       .profit = 10, .owed = 5, .date = "2026-12-03"});
        // This sale has an empty category and its numbers stay NULL; a double click on it opens
        // nothing.
        db.insertSale({.category = "", .name = "无类别", .date = "2026-12-04"});
        // Seeding comes before login so the first listing already holds the three rows; later
        // changes to the store show only after Button12 lists them again.
        startLoggedIn();
    }

    QRect cell(int row, int column) const
    {
        // Maps a model cell to its rectangle in viewport coordinates, which is where QTest mouse
        // events sent to the viewport must land.
        return grid().view()->visualRect(grid().view()->model()->index(row, column));
    }
    // Clicks the centre of column 1 in the given row, making that sale the grid's current record.
    void clickRow(int row) { QTest::mouseClick(grid().view()->viewport(), Qt::LeftButton, {}, cell(row, 1).center()); }
    void doubleClickRow(int row)
    {
        // The single click first makes the row current, so the double click that follows acts on
        // it.
        clickRow(row);
        QTest::mouseDClick(grid().view()->viewport(), Qt::LeftButton, {}, cell(row, 1).center());
    }
};

// Runs each TEST_P once for every engine in kBothEngines.
struct ModifyDelete : ModifyDeleteSteps, testing::WithParamInterface<EngineKind> {
    ModifyDelete() : ModifyDeleteSteps(GetParam()) {}
};

// A file may hold a date text that is no date (written by another program); the
// server's date column takes none.
struct ModifyDeleteOnAFile : ModifyDeleteSteps {
    ModifyDeleteOnAFile() : ModifyDeleteSteps(EngineKind::Sqlite) {}
};
} // namespace

// Clicking a row enables the delete button (ToolButton19), but only a double click opens the
// panel, and the panel shows the stored fields rather than recomputed ones.
TEST_P(ModifyDelete, ClickEnablesDeleteAndDoubleClickLoadsTheStoredValues)
{
    EXPECT_FALSE(main().ToolBar2->ToolButton19->isEnabled());
    clickRow(0);
    EXPECT_TRUE(main().ToolBar2->ToolButton19->isEnabled());
    EXPECT_FALSE(panel().isVisible());
    doubleClickRow(0);
    ASSERT_TRUE(panel().isVisible());
    EXPECT_TRUE(panel().Button3->isEnabled());
    EXPECT_EQ(panel().Edit12->text(), "文具");
    EXPECT_EQ(panel().Edit9->text(), "12.5");
    // The stored total and profit, though 12.5 × 3 would give 37.5 and 7.5.
    EXPECT_EQ(panel().Edit16->text(), "40");
    EXPECT_EQ(panel().Edit27->text(), "9");
    EXPECT_EQ(panel().Edit8->text(), "支");
    EXPECT_EQ(panel().DBDateTimeEdit1->text(), "2026-12-01");
}

TEST_P(ModifyDelete, DoubleClickOnASaleWithoutCategoryDoesNothing)
{
    // Row 2 is the sale with the empty category.
    doubleClickRow(2);
    EXPECT_FALSE(panel().isVisible());
}

TEST_P(ModifyDelete, ModifyWritesTheLoadedSaleEvenAfterAnotherRowWasClicked)
{
    doubleClickRow(0);
    // Spaces are typed around the name; the row read back at the end holds "金笔", so the name is
    // trimmed when written.
    panel().Edit13->setText(" 金笔 ");
    panel().Edit9->setText("20");
    clickRow(1); // the grid now stands on another sale
    boxes.answerNext(QMessageBox::Ok);
    // Button3 is the panel's modify button, and the Ok queued above answers its confirmation.
    QTest::mouseClick(panel().Button3, Qt::LeftButton);

    EXPECT_EQ(boxes.texts(), (QStringList{"你确实要修改选中资料吗？", "修改数据成功！"}));
    EXPECT_EQ(boxes.boxes()[0].caption, "警告！");
    EXPECT_EQ(boxes.boxes()[0].defaultButton, QMessageBox::Cancel);
    // The new price 20 times the stored quantity 3 gives the 60.0 now in column "6". The other two
    // rows are untouched and keep flag "1", and the first row keeps its "x".
    EXPECT_EQ(db.rows("select b, \"2\", \"6\", o from data order by rowid"),
              (QList<QVariantList>{{"金笔", 20.0, 60.0, "x"}, {"矿泉水", 2.0, 20.0, "1"}, {"无类别", QVariant(), QVariant(), "1"}}))
        << "only the loaded sale changes and its flag stays";
    // A successful modify hides and clears the panel and disables both modify and delete until a
    // row is picked again.
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(panel().Edit13->text(), "") << "cleared after the change";
    EXPECT_FALSE(panel().Button3->isEnabled());
    EXPECT_FALSE(main().ToolBar2->ToolButton19->isEnabled());
}

TEST_P(ModifyDelete, CancelOrEnterOnTheConfirmationChangesNothing)
{
    doubleClickRow(1);
    panel().Edit13->setText("可乐");
    boxes.answerNext(QMessageBox::Cancel);
    QTest::mouseClick(panel().Button3, Qt::LeftButton);
    QTest::mouseClick(panel().Button3, Qt::LeftButton); // Enter takes the preselected Cancel
    EXPECT_EQ(boxes.texts(), (QStringList{"你确实要修改选中资料吗？", "你确实要修改选中资料吗？"}));
    EXPECT_EQ(db.scalar("select count(*) from data where b='可乐'").toInt(), 0);
    // Neither refusal closes the panel, so the typed text can still be written later.
    EXPECT_TRUE(panel().isVisible());
}

TEST_P(ModifyDelete, ModifyOfASaleThatIsGoneSaysSoAndWritesNothing)
{
    doubleClickRow(1);
    // The sale leaves the store while the panel holds it, so the modify finds no row to update.
    db.exec("delete from data where b='矿泉水'");
    panel().Edit13->setText("可乐");
    boxes.answerNext(QMessageBox::Ok);
    QTest::mouseClick(panel().Button3, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), "要修改的销售记录已不存在，未做修改！");
    EXPECT_EQ(db.scalar("select count(*) from data where b='可乐'").toInt(), 0);
    EXPECT_EQ(db.scalar("select count(*) from data").toInt(), 2);
}

TEST_F(ModifyDeleteOnAFile, ASaleWithoutAReadableDateShowsNoneAndModifyLeavesItsDayAlone)
{
    // Four day1 values the date field shows as blank: NULL, free text, an impossible month and
    // day, and a well-formed early date.
    const QVariant stored[] = {QVariant(), "下周一", "2026-13-45", "1850-01-01"};
    for (const QVariant &day : stored) {
        // Each pass restores the name, because the previous pass renamed row 2, and Button12 then
        // lists the store again so the grid sees both changes.
        db.exec("update data set day1=?, b='矿泉水' where rowid=2", {day});
        main().Button12->click();
        doubleClickRow(0); // the date field now holds a date
        doubleClickRow(1);
        // Because row 0 first put a date in the field, a blank here shows that the unreadable
        // value cleared it rather than leaving the previous sale's date.
        EXPECT_TRUE(panel().DBDateTimeEdit1->isBlank()) << day.toString().toStdString();
        EXPECT_EQ(panel().DBDateTimeEdit1->shownText(), "");
        panel().Edit13->setText("可乐");
        boxes.answerNext(QMessageBox::Ok);
        QTest::mouseClick(panel().Button3, Qt::LeftButton);
        EXPECT_EQ(boxes.lastText(), "修改数据成功！");
        // The name changes, while day1 comes back exactly as stored, NULL included.
        EXPECT_EQ(db.rows("select b, day1 from data where rowid=2"), (QList<QVariantList>{{"可乐", day}}));
    }
    // Its calendar opens on this month, and opening it chooses nothing.
    doubleClickRow(1);
    DateField *date = panel().DBDateTimeEdit1;
    // Clicks 6 pixels inside the right edge, where the drop-down arrow sits, to open the calendar
    // popup.
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
    ASSERT_TRUE(date->calendarWidget()->isVisible());
    // December 2026 is the fixture's current month, the same today that a fresh sale starts on
    // below.
    EXPECT_EQ(QDate(date->calendarWidget()->yearShown(), date->calendarWidget()->monthShown(), 1), QDate(2026, 12, 1));
    EXPECT_TRUE(date->isBlank());
    // Escape closes the popup without picking a day.
    QTest::keyClick(date->calendarWidget(), Qt::Key_Escape);
    // A fresh sale after one without a date starts on today.
    QTest::mouseClick(main().ToolBar2->ToolButton7, Qt::LeftButton);
    EXPECT_EQ(panel().DBDateTimeEdit1->shownText(), "2026-12-12");
}

TEST_F(ModifyDeleteOnAFile, ModifyWritesTheDateOnlyWhenTheUserChangedIt)
{
    db.exec("update data set day1=NULL where rowid=2");
    // An unpadded month and day, which a rewrite in the program's format would turn into
    // 2026-01-05.
    db.exec("update data set day1='2026-1-5' where rowid=1");
    main().Button12->click();
    // Opens the row in the panel, lets touchDate act on the date field, confirms the modify and
    // returns the stored day1. Rowid equals row + 1 because the grid lists the sales in the order
    // they were inserted.
    auto modify = [&](int row, const std::function<void(DateField *)> &touchDate) {
        doubleClickRow(row);
        touchDate(panel().DBDateTimeEdit1);
        boxes.answerNext(QMessageBox::Ok);
        QTest::mouseClick(panel().Button3, Qt::LeftButton);
        return db.scalar("select day1 from data where rowid=?", {row + 1});
    };
    EXPECT_EQ(modify(0, [](DateField *) {}), "2026-1-5") << "the stored text stays when the date is left alone";
    // Key Up on a blank field yields today, 2026-12-12, and the written text is zero-padded.
    EXPECT_EQ(modify(1, [](DateField *date) { QTest::keyClick(date, Qt::Key_Up); }), "2026-12-12")
        << "stepping from no date starts at today";
    EXPECT_EQ(modify(0, [](DateField *date) { date->setDate(QDate(2026, 12, 7)); }), "2026-12-07");
    // The previous call wrote a date into row 2, so the date is cleared and the grid listed again
    // before the typing case.
    db.exec("update data set day1=NULL where rowid=2");
    main().Button12->click();
    EXPECT_EQ(modify(1, [](DateField *date) { QTest::keyClicks(date, "2025"); }), "2025-12-12")
        << "typing into no date starts from today, the year first";
}

TEST_P(ModifyDelete, AStoredValueTheFiltersWouldRefuseStillShowsAndCanBeEdited)
{
    // Column "3" gets -3 and column "2" gets 1e-05, values the panel's input filters would not let
    // a user type.
    db.exec("update data set \"3\"=-3, \"2\"=1e-05 where rowid=1");
    main().Button12->click();
    doubleClickRow(0);
    EXPECT_EQ(panel().Edit21->text(), "-3");
    // The stored double is shown in exponent form, 1E-5.
    EXPECT_EQ(panel().Edit9->text(), "1E-5");
    panel().Edit21->end(false);
    typeText(panel().Edit21, "5x");
    // Typing "5x" at the end keeps the 5 and drops the x, while the stored minus stays.
    EXPECT_EQ(panel().Edit21->text(), "-35");
    QGuiApplication::clipboard()->setText("-2");
    panel().Edit9->home(false);
    // Pasting "-2" at the start brings in only the 2, so "2" followed by "1E-5" gives "21E-5".
    QTest::keyClick(panel().Edit9, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(panel().Edit9->text(), "21E-5") << "what the user brings in is filtered, what was there stays";
}

TEST_P(ModifyDelete, ModifyAfterAQuickQueryListsTheWholeLedgerAgain)
{
    // CheckBox2 with Edit23 finds names ending in the text, and only 矿泉水 ends in 水.
    main().GroupBox5->CheckBox2->setChecked(true);
    main().GroupBox5->Edit23->setText("水");
    QTest::mouseClick(main().GroupBox5->Button2, Qt::LeftButton);
    ASSERT_EQ(grid().view()->model()->rowCount(), 1);
    doubleClickRow(0);
    // Edit17 is the owed amount, stored in column "5".
    panel().Edit17->setText("0");
    boxes.answerNext(QMessageBox::Ok);
    QTest::mouseClick(panel().Button3, Qt::LeftButton);
    // After the modify the grid holds all three sales again instead of the one-row query result.
    EXPECT_EQ(grid().view()->model()->rowCount(), 3);
    EXPECT_EQ(db.scalar("select \"5\" from data where b='矿泉水'").toDouble(), 0);
}

TEST_P(ModifyDelete, UnreadableNumberInModifyKeepsTheStoredSale)
{
    doubleClickRow(1);
    panel().Edit17->setText("五元");
    boxes.answerNext(QMessageBox::Ok);
    QTest::mouseClick(panel().Button3, Qt::LeftButton);
    // Text that is not a number makes the write fail with this conversion message.
    EXPECT_EQ(boxes.lastText(), "'五元' is not a valid floating point value");
    EXPECT_EQ(db.scalar("select \"5\" from data where b='矿泉水'").toDouble(), 5);
    // The failed write leaves the dataset out of edit mode, and the current record still shows the
    // stored 5.
    EXPECT_FALSE(ledger().isEditing());
    EXPECT_EQ(ledger().fieldByName(SaleRecord::Name(SaleField::Owed)).asString(), "5");
}

TEST_P(ModifyDelete, DeleteRemovesTheCurrentSaleAndLeavesThePanelAsItWas)
{
    doubleClickRow(0);
    panel().Edit13->setText("typed");
    // The panel was loaded from row 0, but the delete acts on the current row, which is now row 1.
    clickRow(1);
    boxes.answerNext(QMessageBox::Ok);
    QTest::mouseClick(main().ToolBar2->ToolButton19, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), (QStringList{"你真的要删除选中资料吗？", "删除数据成功！"}));
    EXPECT_EQ(db.rows("select b from data order by rowid"), (QList<QVariantList>{{"钢笔"}, {"无类别"}}));
    EXPECT_EQ(grid().view()->model()->rowCount(), 2);
    EXPECT_EQ(ledger().fieldByName(SaleRecord::Name(SaleField::Name)).asString(), "无类别") << "the next sale becomes current";
    EXPECT_FALSE(main().ToolBar2->ToolButton19->isEnabled());
    // Unlike a modify, a delete leaves the panel open with its typed text and its modify button
    // enabled.
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().Edit13->text(), "typed");
    EXPECT_TRUE(panel().Button3->isEnabled());
}

TEST_P(ModifyDelete, AfterADeleteTheNextRowBecomesCurrent)
{
    // With five sales, deleting row 1 shows that the sale after it becomes current, not the first
    // one.
    db.insertSale({.category = "纸品", .name = "信纸", .date = "2026-12-05"});
    db.insertSale({.category = "纸品", .name = "信封", .date = "2026-12-06"});
    main().Button12->click();
    clickRow(1);
    boxes.answerNext(QMessageBox::Ok);
    QTest::mouseClick(main().ToolBar2->ToolButton19, Qt::LeftButton);
    EXPECT_EQ(gridColumn(LedgerGrid::ColumnOf(SaleField::Name)), (QStringList{"钢笔", "无类别", "信纸", "信封"}));
    EXPECT_EQ(ledger().fieldByName(SaleRecord::Name(SaleField::Name)).asString(), "无类别");
    EXPECT_EQ(grid().view()->currentIndex().row(), 1) << "the highlighted row is the next one";
}

TEST_P(ModifyDelete, DeleteOfASaleThatIsGoneSaysSoAndListsTheLedgerAgain)
{
    clickRow(1);
    // The row is removed without the grid knowing, so the delete finds nothing.
    db.exec("delete from data where b='矿泉水'");
    boxes.answerNext(QMessageBox::Ok);
    QTest::mouseClick(main().ToolBar2->ToolButton19, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), (QStringList{"你真的要删除选中资料吗？", "要删除的销售记录已不存在！"}));
    // The message about a gone sale is a warning, not an information box.
    EXPECT_EQ(boxes.boxes().back().icon, QMessageBox::Warning);
    EXPECT_EQ(gridColumn(LedgerGrid::ColumnOf(SaleField::Name)), (QStringList{"钢笔", "无类别"}));
    EXPECT_FALSE(main().ToolBar2->ToolButton19->isEnabled());
}

TEST_P(ModifyDelete, CancelledDeleteKeepsTheSale)
{
    clickRow(1);
    // Nothing is queued, so the confirmation takes its preselected Cancel.
    QTest::mouseClick(main().ToolBar2->ToolButton19, Qt::LeftButton); // preselected Cancel
    EXPECT_EQ(db.scalar("select count(*) from data").toInt(), 3);
    EXPECT_EQ(grid().view()->model()->rowCount(), 3);
}

// Each instantiation is named after its EngineKind value.
INSTANTIATE_TEST_SUITE_P(Engines, ModifyDelete, kBothEngines, testing::PrintToStringParamName());
