/*
 * Tests for the login window, run once for each database engine. They cover refusals and warnings,
 * how names and passwords are compared, the Enter-key path and leaving without logging in. Each
 * test starts the program through the fixture, enters a name and password with typeLogin, and
 * reads the message boxes that boxes records.
 */
#include "app/TMainForm.h"
#include "app/TStatusBar.h"
#include "gridsvc/DBGrid.h"
#include "tests/support/AppFixture.h"
#include "users/Tloginfm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using Login = AppOnBothEngines;

TEST_P(Login, WrongPasswordIsRefusedAndTheWindowWaitsForAnotherTry)
{
    db.insertSampleSales(3);
    start();
    typeLogin("超级管理员", "123");
    EXPECT_EQ(boxes.texts(), QStringList{"密码不正确！请重新输入！"});
    EXPECT_EQ(boxes.boxes()[0].caption, "Tallywick");
    EXPECT_TRUE(login().isVisible());
    EXPECT_EQ(login().Edit1->text(), "");
    EXPECT_TRUE(login().Edit1->hasFocus());
    EXPECT_EQ(main().tag(), 0);
    // The three sample sales stay out of the grid until a login succeeds, after which all three
    // appear.
    EXPECT_EQ(grid().view()->model()->rowCount(), 0);

    typeLogin("超级管理员", "847");
    EXPECT_FALSE(login().isVisible());
    EXPECT_EQ(grid().view()->model()->rowCount(), 3);
}

TEST_P(Login, AbandonedLoginEndsTheProgramAndLeavesTheLogAlone)
{
    enum Way { ExitButton, CloseBox, EscapeKey };
    for (Way way : {ExitButton, CloseBox, EscapeKey}) {
        // Each way starts a fresh session, and m_session.reset() ends it, so the three ways do not
        // affect one another.
        start();
        typeLogin("超级管理员", "000");
        switch (way) {
        case ExitButton: QTest::mouseClick(login().BitBtn1, Qt::LeftButton); break;
        case CloseBox: login().close(); break;
        case EscapeKey: QTest::keyClick(login().Edit1, Qt::Key_Escape); break;
        }
        EXPECT_FALSE(login().isVisible()) << way;
        EXPECT_FALSE(main().isVisible()) << way;
        // Abandoning the login must add no row to rz.
        EXPECT_EQ(db.scalar("select count(*) from rz").toInt(), 0) << way;
        m_session.reset();
    }
}

TEST_P(Login, TwoIdenticalAccountsRefuseTheLogin)
{
    // Two identical rows for one name are refused even with the right password.
    db.exec("insert into userdb values ('王五', 'abc'), ('王五', 'abc')");
    start();
    typeLogin("王五", "abc");
    EXPECT_EQ(boxes.lastText(), "密码不正确！请重新输入！");
    EXPECT_TRUE(login().isVisible());
}

TEST_P(Login, NamesAreBoundSoAQuoteIsJustPartOfTheName)
{
    db.exec("insert into userdb values (?, ?)", {"O'Neil", "x1"});
    start();
    typeLogin("O'Neil", "x1");
    EXPECT_FALSE(login().isVisible());
    EXPECT_EQ(main().StatusBar->panelText(1), "O'Neil");
    EXPECT_EQ(db.scalar("select username from rz"), "O'Neil");
}

TEST_P(Login, PasswordComparesWithoutLetterCaseAndIsTrimmedWhileTheNameIsNot)
{
    db.exec("insert into userdb values ('Li', 'Abc9')");
    start();
    // "Li " fails because of its trailing blank. The second try succeeds with "li", so the name
    // also matches "Li" without regard to letter case.
    typeLogin("Li ", "abc9");
    EXPECT_EQ(boxes.lastText(), "密码不正确！请重新输入！") << "the trailing blank stays in the name";
    typeLogin("li", "ABC9");
    EXPECT_FALSE(login().isVisible());
}

TEST_P(Login, EmptyNameOrPasswordWarnsWithFocusOnThatField)
{
    start();
    // A name of two blanks counts as empty, so the emptiness check trims the name even though
    // matching does not.
    typeLogin("  ", "847");
    EXPECT_EQ(boxes.lastText(), "必须选择用户！");
    EXPECT_EQ(boxes.boxes().back().caption, "Warning");
    typeLogin("超级管理员", "");
    EXPECT_EQ(boxes.lastText(), "必须输入密码！");
    EXPECT_TRUE(login().Edit1->hasFocus());
    EXPECT_TRUE(login().isVisible());
    // One box per attempt, and the window stays for another try.
    EXPECT_EQ(boxes.boxes().size(), 2u);
}

TEST_P(Login, ANameOfFullWidthSpacesIsNoName)
{
    start();
    // Full-width spaces count as blanks too.
    typeLogin("\u3000\u3000", "847");
    EXPECT_EQ(boxes.texts(), QStringList{"必须选择用户！"});
    EXPECT_TRUE(login().ComboBox1->hasFocus());
}

TEST_P(Login, PasswordBoxTakesAtMostTenLettersAndDigits)
{
    start();
    // Quote, blank, '-', ';' and '%' are dropped and input stops at ten characters: "abc1" plus
    // "2XYZ45".
    QTest::keyClicks(login().Edit1, "a'b c-1;2%XYZ456789");
    EXPECT_EQ(login().Edit1->text(), "abc12XYZ45");
    EXPECT_EQ(login().Edit1->echoMode(), QLineEdit::Password);
}

TEST_P(Login, EnterWalksFromNameToPasswordToOkAndThenPressesIt)
{
    db.exec("delete from userdb");
    // With a single account, Return in the name list leaves 张三 chosen while moving on.
    db.exec("insert into userdb values ('张三', '1')");
    start();
    EXPECT_TRUE(login().ComboBox1->hasFocus());
    QTest::keyClick(login().ComboBox1, Qt::Key_Return);
    EXPECT_TRUE(login().Edit1->hasFocus());
    QTest::keyClicks(login().Edit1, "1");
    QTest::keyClick(login().Edit1, Qt::Key_Return);
    EXPECT_TRUE(login().bitbtn4->hasFocus());
    EXPECT_TRUE(login().isVisible()) << "Enter in the password only moves on";
    QTest::keyClick(login().bitbtn4, Qt::Key_Return);
    EXPECT_FALSE(login().isVisible());
    EXPECT_EQ(main().StatusBar->panelText(1), "张三");
}

TEST_P(Login, EmptyAccountTableStillChecksATypedName)
{
    db.exec("delete from userdb");
    start();
    EXPECT_EQ(login().ComboBox1->count(), 0);
    // An empty list does not skip the lookup: the typed name is still checked and refused.
    typeLogin("anyone", "1");
    EXPECT_EQ(boxes.lastText(), "密码不正确！请重新输入！");
}

INSTANTIATE_TEST_SUITE_P(Engines, Login, kBothEngines, testing::PrintToStringParamName());
