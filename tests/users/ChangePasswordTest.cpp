// The change-password window: its checks in order, the old password that must be
// known, and what the window looks like after a change.
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "tests/support/AppFixture.h"
#include "users/Tchangepassfm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Fixture for the change-password window, run once for each database engine. openWindow logs in,
// opens the window from the toolbar and leaves w pointing at it.
class ChangePassword : public AppOnBothEngines {
protected:
    void openWindow()
    {
        // The quoted name is bound as a parameter and not written into the SQL. 张三 and 李四 share
        // the password abc1, while q1 belongs only to O'Neil, so the cases can tell a per-account
        // check from a global one.
        db.exec("insert into userdb values ('张三', 'abc1'), ('李四', 'abc1'), (?, 'q1')", {"O'Neil"});
        startLoggedIn();
        // changepassfm is read back after the action and is later checked with isNull, which shows
        // when the window has been deleted.
        main().ToolBar2->N15->trigger();
        w = main().changepassfm;
        ASSERT_TRUE(w);
        // Waiting until the window is active makes the later hasFocus checks meaningful.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void fill(const QString &account, const QString &oldPassword, const QString &newPassword,
              const QString &repetition)
    {
        // findText returns -1 for a name that is not listed, such as "", so setCurrentIndex(-1)
        // leaves no account chosen. The "no account" case relies on this.
        w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(account));
        w->Edit1->setText(oldPassword);
        w->Edit14->setText(newPassword);
        w->Edit15->setText(repetition);
    }
    void change() { QTest::mouseClick(w->bitbtn4, Qt::LeftButton); }
    QString stored(const QString &account) const
    {
        // Reads the stored password with a bound name, so names with quotes work too.
        return db.scalar("select passwd from userdb where username=?", {account}).toString();
    }

    Tchangepassfm *w = nullptr;
};

TEST_P(ChangePassword, OpensWithEveryAccountListedAndNoneChosen)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    EXPECT_EQ(w->windowTitle(), "更改密码");
    EXPECT_EQ(w->size(), QSize(296, 160));
    // Four entries: the account that already exists plus the three inserted in openWindow.
    EXPECT_EQ(w->ComboBox1->count(), 4);
    EXPECT_EQ(w->ComboBox1->currentIndex(), -1);
    EXPECT_FALSE(w->ComboBox1->isEditable());
    EXPECT_TRUE(w->ComboBox1->hasFocus());
    // Checked by default. A successful change then closes the window, which the success test
    // relies on.
    EXPECT_TRUE(w->CheckBox1->isChecked());
}

TEST_P(ChangePassword, RefusedChangesWriteNothing)
{
    struct Case {
        const char *what, *account, *oldPassword, *newPassword, *repetition, *message, *caption;
        // A pointer to member lets each row name which of the window's line edits must come back
        // empty. A null pointer skips that check.
        QLineEdit *Tchangepassfm::*cleared; // the box emptied for another try, if any
    };
    // The rows follow the window's order of checks: account, old password, new password,
    // repetition, then the old password against the table. "Pass9" against "pass9" shows that the
    // repetition is compared with letter case, unlike the old password.
    const Case cases[] = {
        {"no account", "", "abc1", "n1", "n1", "必须选择操作员！", "Warning", nullptr},
        {"empty old", "张三", "  ", "n1", "n1", "必须输入旧口令！", "Warning", nullptr},
        {"empty new", "张三", "abc1", "", "", "新口令长度不能为空！", "Warning", nullptr},
        {"full-width blank new", "张三", "abc1", "\u3000", "\u3000", "新口令长度不能为空！", "Warning", nullptr},
        {"letter case", "张三", "abc1", "Pass9", "pass9", "两次输入的密码不一致！请重新输入！", "Tallywick",
         &Tchangepassfm::Edit15},
        {"no repetition", "张三", "abc1", "n1", "", "两次输入的密码不一致！请重新输入！", "Tallywick",
         &Tchangepassfm::Edit15},
        {"wrong old", "张三", "abc2", "n1", "n1", "旧口令不正确！请重新输入！", "Warning", &Tchangepassfm::Edit1},
        {"another account's old", "李四", "q1", "n1", "n1", "旧口令不正确！请重新输入！", "Warning",
         &Tchangepassfm::Edit1},
    };
    ASSERT_NO_FATAL_FAILURE(openWindow());
    // The window stays open between rows, and fill overwrites all four boxes, so a box emptied by
    // the previous row is filled again.
    for (const Case &c : cases) {
        boxes.clear();
        fill(c.account, c.oldPassword, c.newPassword, c.repetition);
        change();
        // Exactly one message box is expected per refusal. If a second check also fired, this
        // fatal assertion would stop the loop.
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.what;
        EXPECT_EQ(boxes.lastText(), c.message) << c.what;
        EXPECT_EQ(boxes.boxes()[0].caption, c.caption) << c.what;
        if (c.cleared) {
            EXPECT_EQ((w->*c.cleared)->text(), "") << c.what;
        }
        EXPECT_TRUE(w->isVisible()) << c.what;
        EXPECT_EQ(stored("张三"), "abc1") << c.what;
        EXPECT_EQ(stored("李四"), "abc1") << c.what;
    }
}

TEST_P(ChangePassword, EachRefusalPutsTheFocusOnTheBoxToMend)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    fill("", "abc1", "n1", "n1");
    change();
    EXPECT_TRUE(w->ComboBox1->hasFocus());
    fill("张三", "", "n1", "n1");
    change();
    EXPECT_TRUE(w->Edit1->hasFocus());
    // A new password of one blank counts as empty, so focus goes to the new-password box and not
    // to the repetition.
    fill("张三", "abc1", " ", "n1");
    change();
    EXPECT_TRUE(w->Edit14->hasFocus());
    fill("张三", "abc1", "n1", "n2");
    change();
    EXPECT_TRUE(w->Edit15->hasFocus());
    fill("张三", "zzz", "n1", "n1");
    change();
    EXPECT_TRUE(w->Edit1->hasFocus());
}

TEST_P(ChangePassword, SuccessStoresTheTrimmedPasswordAndClosesTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    // " New5 " matches "New5" only because the new password is trimmed before it is compared with
    // the repetition.
    fill("张三", "ABC1", " New5 ", "New5"); // the old password compares without letter case
    change();
    EXPECT_EQ(boxes.texts(), QStringList{"你已经成功修改了密码！下次运行程序时生效！"});
    EXPECT_EQ(boxes.boxes()[0].caption, "Tallywick");
    EXPECT_EQ(stored("张三"), "New5");
    EXPECT_EQ(stored("李四"), "abc1") << "only the chosen account changes";
    EXPECT_FALSE(w->isVisible());
    // The window is deleted after it hides, not at once, so the guarded pointer becomes null only
    // once events have run.
    EXPECT_TRUE(QTest::qWaitFor([this] { return main().changepassfm.isNull(); }));
}

TEST_P(ChangePassword, SuccessWithTheBoxClearedLeavesTheWindowOpenAndEmpty)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    // With the box unchecked, a success keeps the window open and empties the three password
    // boxes, as the next checks show.
    w->CheckBox1->setChecked(false);
    fill("李四", "abc1", "x7", "x7");
    change();
    EXPECT_EQ(boxes.lastText(), "你已经成功修改了密码！下次运行程序时生效！");
    EXPECT_EQ(stored("李四"), "x7");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Edit1->text(), "");
    EXPECT_EQ(w->Edit14->text(), "");
    EXPECT_EQ(w->Edit15->text(), "");

    // the window is ready for the next change
    fill("李四", "x7", "y8", "y8");
    // Using x7 as the old password proves the first change reached the table.
    change();
    EXPECT_EQ(stored("李四"), "y8");
}

TEST_P(ChangePassword, NameWithAQuoteIsJustPartOfTheName)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    w->CheckBox1->setChecked(false);
    fill("O'Neil", "q1", "q2", "q2");
    change();
    EXPECT_EQ(boxes.lastText(), "你已经成功修改了密码！下次运行程序时生效！");
    EXPECT_EQ(stored("O'Neil"), "q2");
}

TEST_P(ChangePassword, KeyboardWalkFromAccountToButtonThenEnterPressesIt)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    QTest::keyClick(w->ComboBox1, Qt::Key_Down); // choosing an account moves on
    ASSERT_EQ(w->ComboBox1->currentIndex(), 0);
    const QString account = w->ComboBox1->currentText();
    EXPECT_TRUE(w->Edit1->hasFocus());
    // Down picks the first listed account, whichever it is, so its password is set here to k1 to
    // keep the test independent of list order.
    db.exec("update userdb set passwd='k1' where username=?", {account});
    QTest::keyClicks(w->Edit1, "k1");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_TRUE(w->Edit14->hasFocus());
    QTest::keyClicks(w->Edit14, "k2");
    QTest::keyClick(w->Edit14, Qt::Key_Return);
    EXPECT_TRUE(w->Edit15->hasFocus());
    QTest::keyClicks(w->Edit15, "k2");
    // Key_Enter is used here and Key_Return elsewhere, which covers both keys moving focus on.
    QTest::keyClick(w->Edit15, Qt::Key_Enter);
    EXPECT_TRUE(w->bitbtn4->hasFocus());
    EXPECT_TRUE(boxes.boxes().empty()) << "Enter in the repetition only moves on";
    QTest::keyClick(w->bitbtn4, Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), "你已经成功修改了密码！下次运行程序时生效！");
    EXPECT_EQ(stored(account), "k2");
}

TEST_P(ChangePassword, PasswordBoxesKeepOnlyTenLettersAndDigitsTypedOrPasted)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    for (QLineEdit *box : {w->Edit1, w->Edit14, w->Edit15}) {
        // Blanks, '-', '\'' and ';' are dropped, and so is the wide character sent next. Then only
        // six of "2XYZ456789" fit: "abc1" (4) plus "2XYZ45" (6) makes the limit of 10.
        QTest::keyClicks(box, "a b-c'1;");
        QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, "中");
        QApplication::sendEvent(box, &wide);
        QTest::keyClicks(box, "2XYZ456789");
        EXPECT_EQ(box->text(), "abc12XYZ45") << box->objectName().toStdString();
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    }
    w->Edit14->clear();
    // Pasted text goes through the same filter, so " pa ss9 " loses its blanks and becomes
    // "pass9".
    QApplication::clipboard()->setText(" pa ss9 ");
    QTest::keyClick(w->Edit14, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Edit14->text(), "pass9");
}

// Each test runs once per engine, and the test names come from the printed parameter.
INSTANTIATE_TEST_SUITE_P(Engines, ChangePassword, kBothEngines, testing::PrintToStringParamName());
