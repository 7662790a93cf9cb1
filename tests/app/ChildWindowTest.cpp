// The account windows open through the settings menu: one window per kind, brought
// back when already open, made afresh once closed. "技术支持" hands the support
// page to the desktop.
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "tests/support/AppFixture.h"
#include "users/Tchangepassfm.h"
#include "users/Tuserglfm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
template <class Window>
int openWindowsOf()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); window && !window->isClosed())
            ++count;
    return count;
}

bool becomesActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}
} // namespace

class ChildWindows : public AppFixture {
protected:
    Tchangepassfm *openChangePassword()
    {
        main().ToolBar2->N15->trigger();
        return main().changepassfm;
    }
    Tuserglfm *openUserManagement()
    {
        main().ToolBar2->N13->trigger();
        return main().userglfm;
    }
    void activateMainWindow()
    {
        main().activateWindow();
        ASSERT_TRUE(becomesActive(&main()));
    }
};

TEST_F(ChildWindows, SecondOpenBringsTheSameWindowToTheFront)
{
    startLoggedIn();
    Tchangepassfm *first = openChangePassword();
    ASSERT_TRUE(first);
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(first->parentWidget(), &main());
    EXPECT_FALSE(first->isModal());
    first->Edit1->setText("typed");
    activateMainWindow();

    EXPECT_EQ(openChangePassword(), first);
    EXPECT_TRUE(becomesActive(first));
    EXPECT_EQ(first->Edit1->text(), "typed") << "the open window is shown as it was";
    EXPECT_EQ(openWindowsOf<Tchangepassfm>(), 1);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ChildWindows, MinimisedWindowIsRestoredAndBroughtToTheFront)
{
    startLoggedIn();
    Tuserglfm *window = openUserManagement();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    activateMainWindow();

    EXPECT_EQ(openUserManagement(), window);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(becomesActive(window));
    EXPECT_EQ(openWindowsOf<Tuserglfm>(), 1);
}

TEST_F(ChildWindows, ClosedChangePasswordWindowIsMadeAfresh)
{
    startLoggedIn();
    QPointer<Tchangepassfm> closed = openChangePassword();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(closed));
    closed->Edit1->setText("typed");
    closed->CheckBox1->setChecked(false);
    QTest::mouseClick(closed->BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(closed->isVisible());

    // Reopened at once, before the closed window has been freed: still a new one.
    Tchangepassfm *fresh = openChangePassword();
    EXPECT_NE(fresh, closed.data());
    EXPECT_EQ(fresh->Edit1->text(), "");
    EXPECT_TRUE(fresh->CheckBox1->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); })) << "a closed window frees itself";
    EXPECT_EQ(main().changepassfm, fresh);

    fresh->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main().changepassfm.isNull(); })) << "the reference clears itself";
}

TEST_F(ChildWindows, ClosedUserManagementWindowReopensLocked)
{
    startLoggedIn();
    Tuserglfm *first = openUserManagement();
    first->LabeledEdit1->setText("847");
    QTest::mouseClick(first->BitBtn3, Qt::LeftButton);
    ASSERT_TRUE(first->isUnlocked());
    first->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().userglfm.isNull(); }));

    Tuserglfm *second = openUserManagement();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isUnlocked());
    EXPECT_EQ(second->ListBox1->count(), 1);
}

TEST_F(ChildWindows, SupportButtonHandsTheSupportPageToTheDesktop)
{
    startLoggedIn();
    QTest::mouseClick(main().ToolBar2->ToolButton1, Qt::LeftButton);
    EXPECT_EQ(desktop.opened(), QList<QUrl>{QUrl("http://www.brenlow.com/support")});
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ChildWindows, EveryToolBarButtonHasItsPicture)
{
    start();
    const MainToolBar &bar = *main().ToolBar2;
    for (QToolButton *button :
         {bar.ToolButton7, bar.ToolButton19, bar.ToolButton22, bar.ToolButton17, bar.ToolButton18, bar.ToolButton1}) {
        const QPixmap picture = button->icon().pixmap(QSize(32, 32));
        EXPECT_EQ(picture.size(), QSize(32, 32)) << button->text().toStdString();
    }
    EXPECT_TRUE(bar.ToolButton22->isEnabled());
}
