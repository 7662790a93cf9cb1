/*
 * Drives the sale entry panel of the logged-in main form with simulated keys, clicks, pastes,
 * drops and input-method commits. It checks the fields, the live total and profit, the message
 * boxes and the rows stored in the data table. Each test opens the panel through the toolbar's
 * new-sale button once the main window is active. retype replaces a field's text as a user would,
 * so the panel's change handlers run. Message boxes are captured by the fixture's boxes, which
 * tests clear before each step they check.
 */
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "ledger/DateField.h"
#include "ledger/EntryPanel.h"
#include "ledger/LedgerGrid.h"
#include "ledger/QuickQueryBox.h"
#include "tests/support/AppFixture.h"
#include "users/Tloginfm.h"

#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
struct EntryPanelTest : AppFixture {
    EntryPanel &panel() const { return *main().Panel3; }

    void openNewSale()
    {
        startLoggedIn();
        waitForMainActive();
        QTest::mouseClick(main().ToolBar2->ToolButton7, Qt::LeftButton);
        ASSERT_TRUE(panel().isVisible());
    }

    // Replaces a field's text the way a user does: select all, type.
    void retype(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        // An empty text cannot be typed, so Delete on the selection clears the field instead,
        // still through a key event.
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            typeText(field, text);
    }
};
} // namespace

TEST_F(EntryPanelTest, NewShowsAClearedPanelWithTodaysDate)
{
    openNewSale();
    // A new sale starts with quantity 1, cost 0 and owed 0, and every other text field empty.
    EXPECT_EQ(panel().Edit21->text(), "1");
    EXPECT_EQ(panel().Edit15->text(), "0");
    EXPECT_EQ(panel().Edit17->text(), "0");
    for (QLineEdit *field : {panel().Edit12, panel().Edit13, panel().Edit10, panel().Edit14, panel().Edit9,
                             panel().Edit16, panel().Edit27, panel().Edit28, panel().Edit11, panel().Edit8,
                             panel().Edit22})
        EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
    EXPECT_EQ(panel().DBDateTimeEdit1->text(), "2026-12-12");
    // The total and profit fields are read-only because the panel computes them.
    EXPECT_FALSE(panel().Button3->isEnabled());
    EXPECT_TRUE(panel().Edit16->isReadOnly());
    EXPECT_TRUE(panel().Edit27->isReadOnly());
}

TEST_F(EntryPanelTest, SaleTypedFromTheKeyboardAloneArrivesWithAllSixteenColumns)
{
    openNewSale();
    panel().Edit12->setFocus();
    // Types into whatever widget has focus, then presses Return, so the panel's own Return chain
    // picks the next field. An empty text leaves the field as it is, which keeps the default date.
    auto typeAndEnter = [&](const QString &text) {
        QWidget *field = QApplication::focusWidget();
        ASSERT_TRUE(field);
        if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            edit->selectAll();
            if (!text.isEmpty())
                typeText(edit, text);
        }
        QTest::keyClick(field, Qt::Key_Return);
    };
    // The chain: category, name, code, model, cost, price, quantity,
    // amount owed, customer, mobile, unit, remark, date, then the add button.
    for (const char *text : {" 文具 ", "钢笔", "P-01", "英雄616", "10", "12.5", "3", "5", "张三", "13800001234",
                             "支", "老客户", ""})
        typeAndEnter(QString::fromUtf8(text));
    ASSERT_EQ(QApplication::focusWidget(), panel().Button1);
    // Total is 12.5 × 3 = 37.5; profit is (12.5 − 10) × 3 = 7.5.
    EXPECT_EQ(panel().Edit16->text(), "37.5");
    EXPECT_EQ(panel().Edit27->text(), "7.5");
    QTest::keyClick(panel().Button1, Qt::Key_Return);

    EXPECT_EQ(boxes.texts(), QStringList{"增加数据成功！"});
    const auto rows = db.rows("select * from data");
    ASSERT_EQ(rows.size(), 1);
    // The stored row has sixteen columns; cost, price, quantity, total, profit and owed come back
    // as doubles, and the category without its blanks.
    EXPECT_EQ(rows[0], (QVariantList{"文具", "钢笔", "P-01", "英雄616", 10.0, 12.5, 3.0, 37.5, 7.5, 5.0, "2026-12-12",
                                     "张三", "13800001234", "老客户", "支", "1"}));
    EXPECT_EQ(grid().view()->model()->rowCount(), 1);
    EXPECT_EQ(panel().Edit13->text(), "钢笔") << "the panel keeps its values for the next sale";
    EXPECT_FALSE(panel().Button3->isEnabled());
    EXPECT_FALSE(main().ToolBar2->ToolButton19->isEnabled());
}

TEST_F(EntryPanelTest, LiveComputationOfTotalAndProfit)
{
    openNewSale();
    // 12.5 × 3 with cost 10.
    retype(panel().Edit15, "10");
    retype(panel().Edit9, "12.5");
    retype(panel().Edit21, "3");
    EXPECT_EQ(panel().Edit16->text(), "37.5");
    EXPECT_EQ(panel().Edit27->text(), "7.5");
    // Emptying the cost makes the profit 0 and keeps the total.
    retype(panel().Edit15, "");
    // An empty cost makes the profit 0 and leaves the total untouched.
    EXPECT_EQ(panel().Edit27->text(), "0");
    EXPECT_EQ(panel().Edit16->text(), "37.5");
    // Quantity 2, then price 8: total 16, profit stays 0; cost 9 then gives -2.
    retype(panel().Edit21, "2");
    retype(panel().Edit9, "8");
    EXPECT_EQ(panel().Edit16->text(), "16");
    // With the cost still empty the profit stays 0; cost 9 then gives (8 − 9) × 2 = −2.
    EXPECT_EQ(panel().Edit27->text(), "0");
    retype(panel().Edit15, "9");
    EXPECT_EQ(panel().Edit27->text(), "-2");
    // No rounding of its own: 0.1 × 3 shows as 0.3.
    retype(panel().Edit15, "0");
    retype(panel().Edit9, "0.1");
    retype(panel().Edit21, "3");
    // 0.1 × 3 is not exactly 0.3 as a binary double, yet the field shows 0.3. The profit is (0.1 −
    // 0) × 3, shown the same way.
    EXPECT_EQ(panel().Edit16->text(), "0.3");
    EXPECT_EQ(panel().Edit27->text(), "0.3");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(EntryPanelTest, SalePriceAndQuantityDropAllButDigitsAndThePointHoweverTextArrives)
{
    // Each way text reaches a field, as the user brings it in.
    using Entry = std::function<void(QLineEdit *, const QString &)>;
    // Five ways text can arrive; each must be filtered to digits and points alone.
    const std::pair<const char *, Entry> waysIn[] = {
        {"typed", [](QLineEdit *field, const QString &text) { typeText(field, text); }},
        {"pasted with Ctrl+V",
         [](QLineEdit *field, const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
         }},
        {"pasted from the context menu", // its "Paste" runs this slot
         [](QLineEdit *field, const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             field->paste();
         }},
        {"dropped",
         [](QLineEdit *field, const QString &text) {
             QMimeData data;
             data.setText(text);
             const QPoint end(field->width() - 4, field->height() / 2);
             QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(field, &enter);
             QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(field, &drop);
         }},
        {"committed by an input method",
         [](QLineEdit *field, const QString &text) {
             QInputMethodEvent commit;
             commit.setCommitString(text);
             QApplication::sendEvent(field, &commit);
         }},
    };
    openNewSale();
    for (const auto &[way, enter] : waysIn) {
        for (QLineEdit *field : {panel().Edit9, panel().Edit21}) {
            // The field is cleared before each way, so what it shows is only what that way brought
            // in.
            field->clear();
            field->setFocus();
            // "1a2-b.5e" loses its letters and the minus sign and becomes "12.5". "五 x" then has
            // nothing to keep, so the text stays "12.5".
            enter(field, "1a2-b.5e");
            EXPECT_EQ(field->text(), "12.5") << way << " into " << field->objectName().toStdString();
            enter(field, "五 x");
            EXPECT_EQ(field->text(), "12.5") << way << " into " << field->objectName().toStdString();
        }
    }
    EXPECT_TRUE(boxes.boxes().empty()) << "nothing unreadable got in: " << boxes.texts().join(' ').toStdString();
    // Both price and quantity end at 12.5, so the total is 12.5 × 12.5 = 156.25.
    EXPECT_EQ(panel().Edit16->text(), "156.25");

    QTest::keyClicks(panel().Edit15, "7x"); // no filter here
    // The typed keys land after the default "0", and the letter is kept.
    EXPECT_EQ(panel().Edit15->text(), "07x");
}

TEST_F(EntryPanelTest, ARefusedKeyLeavesASelectionAlone)
{
    openNewSale();
    panel().Edit9->setText("12");
    panel().Edit9->selectAll();
    // The refused letter must not replace the selected text, although a normal key would have.
    QTest::keyClick(panel().Edit9, Qt::Key_A);
    EXPECT_EQ(panel().Edit9->text(), "12");
}

TEST_F(EntryPanelTest, LettersInThePurchasePriceRaiseTheConversionErrorOnceThereIsAPriceAndAQuantity)
{
    openNewSale();
    retype(panel().Edit15, "ab");
    EXPECT_TRUE(boxes.boxes().empty()) << "no sale price yet";
    retype(panel().Edit9, "5");
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.lastText(), "'ab' is not a valid floating point value");
    EXPECT_EQ(boxes.boxes().back().icon, QMessageBox::Critical);
    // The price 5 times the default quantity 1 gives the total 5, shown even though reading the
    // cost then fails.
    EXPECT_EQ(panel().Edit16->text(), "5") << "the total is computed before the cost is read";
}

TEST_F(EntryPanelTest, UnreadableNumberAtAddShowsTheErrorAndAddsNothing)
{
    struct Case {
        // A pointer to member lets one loop set a different field in each case.
        QLineEdit *EntryPanel::*field;
        const char *text;
        const char *message;
    };
    openNewSale();
    for (const Case &c : {Case{&EntryPanel::Edit17, "欠十元", "'欠十元' is not a valid floating point value"},
                          Case{&EntryPanel::Edit17, "", "'' is not a valid floating point value"},
                          Case{&EntryPanel::Edit15, "1.2.3", "'1.2.3' is not a valid floating point value"}}) {
        // Button9Click resets the panel between cases, then the required fields are filled, so
        // only the case's field can fail. Clearing boxes makes lastText come from this add alone.
        panel().Button9Click();
        panel().Edit12->setText("文具");
        panel().Edit13->setText("钢笔");
        panel().Edit9->setText("3");
        boxes.clear();
        (panel().*c.field)->setText(QString::fromUtf8(c.text));
        QTest::mouseClick(panel().Button1, Qt::LeftButton);
        EXPECT_EQ(boxes.lastText(), QString::fromUtf8(c.message));
        // No row is added after any failed conversion.
        EXPECT_EQ(db.scalar("select count(*) from data").toInt(), 0) << c.text;
    }
}

TEST_F(EntryPanelTest, RequiredFieldsAreCheckedInOrderOneWarningAtATime)
{
    openNewSale();
    const struct {
        QLineEdit *EntryPanel::*field;
        const char *value;
        const char *messageWhileEmpty;
    } order[] = {{&EntryPanel::Edit13, "钢笔", "商品名称必须输入！"},
                 {&EntryPanel::Edit12, "文具", "客户类型必须输入！"},
                 {&EntryPanel::Edit15, "1", "进货单价必须输入！"},
                 {&EntryPanel::Edit9, "2", "销售单价必须输入！"},
                 {&EntryPanel::Edit21, "1", "销售数量必须输入！"}};
    // Together with the empty name and price of a new sale, this leaves all five required fields
    // missing. Each click reports only the first one in order and moves focus to it; filling that
    // field lets the next click reach the following one.
    panel().Edit15->clear();
    panel().Edit21->clear();
    panel().Edit12->setText("   "); // blanks only count as empty
    for (const auto &step : order) {
        boxes.clear();
        QTest::mouseClick(panel().Button1, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.lastText(), QString::fromUtf8(step.messageWhileEmpty));
        EXPECT_EQ(QApplication::focusWidget(), panel().*step.field);
        (panel().*step.field)->setText(QString::fromUtf8(step.value));
    }
    boxes.clear();
    QTest::mouseClick(panel().Button1, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"增加数据成功！"});
    // Once all five fields hold values, the add succeeds and stores one row.
    EXPECT_EQ(db.scalar("select count(*) from data").toInt(), 1);
}

TEST_F(EntryPanelTest, BlankLookingNameOrCategoryIsRefusedAndBlanksAroundTextsAreNotStored)
{
    openNewSale();
    panel().Edit9->setText("3");
    const struct {
        const char16_t *name;
        const char16_t *category;
        const char *message;
    } refused[] = {
        {u"\u3000", u"文具", "商品名称必须输入！"},
        {u"钢笔", u"\u3000\u3000", "客户类型必须输入！"},
        {u"钢笔", u"\u0001\u00a0", "客户类型必须输入！"},
    };
    // The ideographic space, a control character and a no-break space all count as blank, so the
    // name or category is refused.
    for (const auto &c : refused) {
        boxes.clear();
        panel().Edit13->setText(QString::fromUtf16(c.name));
        panel().Edit12->setText(QString::fromUtf16(c.category));
        QTest::mouseClick(panel().Button1, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(db.scalar("select count(*) from data").toInt(), 0);

    // The same characters around real text are stripped before storing; columns a, b and z hold
    // category, name and remark.
    panel().Edit13->setText(u"\u3000钢笔\u0001"_s);
    panel().Edit12->setText(u"\t文具\u3000"_s);
    panel().Edit22->setText(u"\u3000老客户\u00a0"_s);
    boxes.clear();
    QTest::mouseClick(panel().Button1, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"增加数据成功！"});
    EXPECT_EQ(db.rows("select a, b, z from data"), (QList<QVariantList>{{"文具", "钢笔", "老客户"}}));
}

TEST_F(EntryPanelTest, TextFieldsHoldTextBeyondTheToolkitsDefaultLimitAndALongRemarkIsStoredWhole)
{
    openNewSale();
    // 40000 characters is more than QLineEdit's default maxLength of 32767.
    const QString longText(40000, u'备');
    QuickQueryBox &query = *main().GroupBox5;
    for (QLineEdit *field : {panel().Edit12, panel().Edit13, panel().Edit10, panel().Edit14, panel().Edit28,
                             panel().Edit11, panel().Edit8, panel().Edit22, query.Edit24, query.Edit23, query.Edit25,
                             query.Edit29}) {
        field->setText(longText);
        EXPECT_EQ(field->text().size(), longText.size()) << field->objectName().toStdString();
    }
    panel().Edit9->setText("3");
    QTest::mouseClick(panel().Button1, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"增加数据成功！"});
    // SQLite's length counts characters in a text value, so the whole remark was stored.
    EXPECT_EQ(db.scalar("select length(z) from data").toInt(), longText.size());
    // A field given an explicit limit keeps it; only the default is lifted.
    EXPECT_EQ(login().Edit1->maxLength(), 10) << "a field with a set limit keeps it";
}

TEST_F(EntryPanelTest, CloseIconHidesAndClearsThePanel)
{
    openNewSale();
    panel().Edit13->setText("钢笔");
    // Image1 acts as the close icon: the panel is hidden and reset, with the name emptied and the
    // quantity back to 1.
    QTest::mouseClick(panel().Image1, Qt::LeftButton);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(panel().Edit13->text(), "");
    EXPECT_EQ(panel().Edit21->text(), "1");
    EXPECT_FALSE(panel().Button3->isEnabled());
}

TEST_F(EntryPanelTest, HiddenCostAndProfitKeepTheirValuesAndTakePartInEverything)
{
    openNewSale();
    // CheckBox8 hides the panel's cost and profit fields only.
    QTest::mouseClick(panel().CheckBox8, Qt::LeftButton);
    EXPECT_FALSE(panel().Edit15->isVisible());
    EXPECT_FALSE(panel().Edit27->isVisible());
    EXPECT_TRUE(grid().isColumnVisible(LedgerGrid::ColumnOf(SaleField::Cost))) << "the grid's columns are the other box's business";
    panel().Edit15->setText("4");
    retype(panel().Edit9, "6");
    // The hidden fields still compute: (6 − 4) × 1 = 2.
    EXPECT_EQ(panel().Edit27->text(), "2");

    // Enter towards a hidden field leaves the focus where it is, also once the
    // field shows again.
    for (QLineEdit *field : {panel().Edit14, panel().Edit16}) {
        panel().CheckBox8->setChecked(true);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), field);
        // Showing the fields again must not move the focus.
        panel().CheckBox8->setChecked(false);
        EXPECT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
    }
    panel().CheckBox8->setChecked(true);

    // Add still requires the hidden cost.
    panel().Edit12->setText("文具");
    panel().Edit13->setText("钢笔");
    panel().Edit15->clear();
    QTest::mouseClick(panel().Button1, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), "进货单价必须输入！");
    panel().Edit15->setText("4");
    QTest::mouseClick(panel().Button1, Qt::LeftButton);
    // Quoted column names "1" and "4" hold the stored cost 4 and profit 2.
    EXPECT_EQ(db.rows("select \"1\", \"4\" from data"), (QList<QVariantList>{{4.0, 2.0}}));
}
