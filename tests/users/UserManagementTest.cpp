// The user management window: locked until the super administrator's password is
// entered in it, then resetting, adding and deleting accounts with their messages.
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "tests/support/AppFixture.h"
#include "users/Tuserglfm.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Fixture for the user management window, run once for each database engine. openWindow opens it
// from the toolbar, and openUnlocked also unlocks it with the super administrator's password.
class UserManagement : public AppOnBothEngines {
protected:
    void openWindow()
    {
        // The names are inserted out of alphabetical order, so the expected list, with "Adam"
        // between Chinese names, shows database order and not sorting.
        db.exec("insert into userdb values ('王五', 'w5'), ('Adam', 'a1'), ('张三', 'z3')");
        startLoggedIn();
        main().ToolBar2->N13->trigger();
        w = main().userglfm;
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void openUnlocked()
    {
        openWindow();
        // 847 is the password that unlocks the window in these tests. Boxes are cleared afterwards
        // so tests see only their own messages.
        w->LabeledEdit1->setText("847");
        QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
        ASSERT_TRUE(w->isUnlocked());
        boxes.clear();
    }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < w->ListBox1->count(); ++i)
            names << w->ListBox1->item(i)->text();
        return names;
    }
    void choose(const QString &name)
    {
        // Exactly one list entry must match. A name that is missing or listed twice fails here.
        const auto found = w->ListBox1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // Clicks the item's centre in the viewport, so the choice goes through the list's mouse
        // handling like a user's click.
        QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {},
                          w->ListBox1->visualItemRect(found[0]).center());
    }
    // Ordering by rowid gives insertion order, which shows whether an update kept a row in place.
    QList<QVariantList> accounts() const { return db.rows("select username, passwd from userdb order by rowid"); }

    Tuserglfm *w = nullptr;
};

TEST_P(UserManagement, OpensLockedWithTheAccountsInDatabaseOrder)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    EXPECT_EQ(w->windowTitle(), "用户管理—(管理员专用)");
    EXPECT_EQ(w->size(), QSize(393, 152));
    EXPECT_EQ(listed(), (QStringList{"超级管理员", "王五", "Adam", "张三"}));
    EXPECT_FALSE(w->ListBox1->isEnabled());
    EXPECT_FALSE(w->PageControl1->isEnabled());
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(w->LabeledEdit1->hasFocus());
    EXPECT_EQ(w->LabeledEdit1->echoMode(), QLineEdit::Password);
}

TEST_P(UserManagement, WrongOrEmptyPasswordKeepsTheWindowLocked)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    // A wrong password, an empty one and another account's password ("w5" belongs to 王五) are all
    // refused.
    for (const char *password : {"123", "", "w5"}) {
        boxes.clear();
        w->LabeledEdit1->setText(password);
        QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList{"密码不对！"}) << password;
        EXPECT_EQ(boxes.boxes()[0].caption, "Tallywick");
        EXPECT_FALSE(w->isUnlocked()) << password;
        EXPECT_EQ(w->LabeledEdit1->text(), password) << "nothing else changes";
    }
}

TEST_P(UserManagement, EnterInThePasswordMovesToLoginWhichUnlocks)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    // The filter drops the blank and the quote, leaving "847".
    QTest::keyClicks(w->LabeledEdit1, "8 4'7");
    EXPECT_EQ(w->LabeledEdit1->text(), "847");
    QTest::keyClick(w->LabeledEdit1, Qt::Key_Return);
    EXPECT_TRUE(w->BitBtn3->hasFocus());
    EXPECT_TRUE(boxes.boxes().empty());
    QTest::keyClick(w->BitBtn3, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), QStringList{"超级管理员登录成功！"});
    EXPECT_TRUE(w->isUnlocked());
    EXPECT_EQ(w->LabeledEdit1->text(), "");
}

TEST_P(UserManagement, WithoutASuperAdministratorItNeverUnlocks)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    // The name is changed after the window opened, so unlocking looks the account up at click
    // time, and 847 then finds no row.
    db.exec("update userdb set username='管理员' where username='超级管理员'");
    w->LabeledEdit1->setText("847");
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), "密码不对！");
    EXPECT_FALSE(w->isUnlocked());
}

TEST_P(UserManagement, ChoosingAUserFillsBothNameBoxesAndResetSetsTheInitialPassword)
{
    ASSERT_NO_FATAL_FAILURE(openUnlocked());
    choose("王五");
    EXPECT_EQ(w->Edit5->text(), "王五");
    EXPECT_EQ(w->Edit7->text(), "王五");
    EXPECT_TRUE(w->Edit5->isReadOnly());
    // The reset affects only the chosen row, and the other accounts keep their passwords.
    QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"已经成功将密码初始化为：847"});
    EXPECT_EQ(accounts(), (QList<QVariantList>{{"超级管理员", "847"}, {"王五", "847"}, {"Adam", "a1"}, {"张三", "z3"}}));

    // This button only shows a message, and only its text is checked.
    QTest::mouseClick(w->BitBtn4, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), "初始化口令用于忘记密码的用户，将口令更改为:847");
}

TEST_P(UserManagement, AnAccountWhosePasswordWasResetKeepsItsPlaceInTheList)
{
    ASSERT_NO_FATAL_FAILURE(openUnlocked());
    choose("王五");
    QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
    // Adding an account fills the list again from the table.
    w->PageControl1->setCurrentIndex(1);
    w->Edit6->setText("赵六");
    // Adding refills the list from the table, which shows 王五 still in second place after its
    // reset.
    QTest::mouseClick(w->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"超级管理员", "王五", "Adam", "张三", "赵六"}));
}

TEST_P(UserManagement, ResetWithoutANameAsksForOne)
{
    ASSERT_NO_FATAL_FAILURE(openUnlocked());
    // Edit5 is empty because no account was chosen, so the reset asks for a name.
    QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"请选择用户名！"});
}

TEST_P(UserManagement, AddTrimsTheNameGivesTheInitialPasswordAndRefillsTheList)
{
    ASSERT_NO_FATAL_FAILURE(openUnlocked());
    w->PageControl1->setCurrentIndex(1);
    // The stored name is trimmed, while the box keeps what was typed.
    w->Edit6->setText("  赵六 ");
    QTest::mouseClick(w->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"成功添加新用户！缺省口令是：847,请此用户下次登录时及时修改口令！"});
    EXPECT_EQ(accounts().last(), (QVariantList{"赵六", "847"}));
    EXPECT_EQ(listed().last(), "赵六");
    EXPECT_EQ(w->Edit6->text(), "  赵六 ") << "the name box keeps its text";
}

TEST_P(UserManagement, NamesLoseBlanksOfEveryKindAtBothEnds)
{
    ASSERT_NO_FATAL_FAILURE(openUnlocked());
    w->PageControl1->setCurrentIndex(1);
    w->Edit6->setText("\u3000赵六\u0001");
    QTest::mouseClick(w->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(accounts().last(), (QVariantList{"赵六", "847"}));
    boxes.clear();
    w->Edit6->setText("\u3000\u00a0");
    QTest::mouseClick(w->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"请选择用户名！"});
}

TEST_P(UserManagement, AddRefusesTheSuperAdministratorWithoutRefillingAndAnEmptyNameWithRefill)
{
    ASSERT_NO_FATAL_FAILURE(openUnlocked());
    // This row bypasses the window, so it appears in the list only when the list is refilled. That
    // shows which refusal refills and which does not.
    db.exec("insert into userdb values ('外来', '1')"); // shows only when the list is refilled
    const QStringList before = listed();

    // Trimmed, the name equals the super administrator's, which is refused without touching the
    // list.
    w->Edit6->setText(" 超级管理员  ");
    QTest::mouseClick(w->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"超级管理员只能有一个，不能增加"});
    EXPECT_EQ(db.scalar("select count(*) from userdb where username='超级管理员'").toInt(), 1);
    EXPECT_EQ(listed(), before);

    boxes.clear();
    w->Edit6->setText("   ");
    QTest::mouseClick(w->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"请选择用户名！"});
    EXPECT_EQ(listed(), before + QStringList{"外来"});
    // 4 accounts plus 外来 makes 5, so neither attempt added a row.
    EXPECT_EQ(db.scalar("select count(*) from userdb").toInt(), 5);
}

TEST_P(UserManagement, DeleteAsksAndOnYesRemovesEveryRowOfTheName)
{
    // "ADAM" is inserted before opening. Deleting "Adam" removes it too, so the count goes from 5
    // to 3.
    db.exec("insert into userdb values ('ADAM', 'x')");
    ASSERT_NO_FATAL_FAILURE(openUnlocked());
    choose("Adam");
    w->PageControl1->setCurrentIndex(2);
    // Queues Yes as the answer to the next box, which is the confirmation question.
    boxes.answerNext(QMessageBox::Yes);
    QTest::mouseClick(w->BitBtn9, Qt::LeftButton);
    ASSERT_EQ(boxes.texts(), (QStringList{"你真的要删除用户：Adam吗?", "成功删除！"}));
    const MessageBoxRequest &question = boxes.boxes()[0];
    EXPECT_EQ(question.caption, "Confirm");
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(boxes.boxes()[1].caption, "Tallywick");
    EXPECT_EQ(listed(), (QStringList{"超级管理员", "王五", "张三"})) << "names compare without letter case";
    EXPECT_EQ(w->Edit7->text(), "");
    EXPECT_EQ(w->Edit5->text(), "Adam") << "the reset page keeps its name";
    EXPECT_EQ(db.scalar("select count(*) from userdb").toInt(), 3);
}

TEST_P(UserManagement, AnsweringNoOnlyRefillsTheList)
{
    ASSERT_NO_FATAL_FAILURE(openUnlocked());
    choose("张三");
    // Inserted after the choice, so its appearance in the list proves that answering No still
    // refills it.
    db.exec("insert into userdb values ('外来', '1')");
    boxes.answerNext(QMessageBox::No);
    QTest::mouseClick(w->BitBtn9, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"你真的要删除用户：张三吗?"});
    EXPECT_EQ(listed(), (QStringList{"超级管理员", "王五", "Adam", "张三", "外来"}));
    EXPECT_EQ(w->Edit7->text(), "张三");
    EXPECT_EQ(db.scalar("select count(*) from userdb where username='张三'").toInt(), 1);
}

TEST_P(UserManagement, DeleteRefusesTheSuperAdministratorAndAnEmptyName)
{
    ASSERT_NO_FATAL_FAILURE(openUnlocked());
    // With Edit7 empty the delete asks for a user before anything else.
    w->Edit7->clear();
    QTest::mouseClick(w->BitBtn9, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"请选择用户"});

    boxes.clear();
    choose("超级管理员");
    QTest::mouseClick(w->BitBtn9, Qt::LeftButton);
    // Only one box appears, so the super administrator is refused before the confirmation
    // question.
    EXPECT_EQ(boxes.texts(), QStringList{"超级管理员不能删除！"}) << "refused before any question";
    EXPECT_EQ(db.scalar("select count(*) from userdb where username='超级管理员'").toInt(), 1);
}

TEST_P(UserManagement, NameWithAQuoteCanBeAddedResetAndDeleted)
{
    ASSERT_NO_FATAL_FAILURE(openUnlocked());
    w->Edit6->setText("O'Neil");
    QTest::mouseClick(w->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(accounts().last(), (QVariantList{"O'Neil", "847"}));

    // Changing the password first makes the reset's effect on the row visible.
    db.exec("update userdb set passwd='forgot' where username=?", {"O'Neil"});
    choose("O'Neil");
    QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(accounts().last(), (QVariantList{"O'Neil", "847"}));

    boxes.answerNext(QMessageBox::Yes);
    QTest::mouseClick(w->BitBtn9, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), "成功删除！");
    EXPECT_EQ(db.scalar("select count(*) from userdb where username=?", {"O'Neil"}).toInt(), 0);
    EXPECT_FALSE(listed().contains("O'Neil"));
    // No box of the whole add, reset and delete sequence may carry the critical icon.
    for (const MessageBoxRequest &box : boxes.boxes())
        EXPECT_NE(box.icon, QMessageBox::Critical) << box.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, UserManagement, kBothEngines, testing::PrintToStringParamName());
