// Grabs the windows as the shopkeeper sees them. With TALLYWICK_SHOTS set to a
// folder the pictures are kept there for a person to look at.
#include "AppFixture.h"
#include "Screenshot.h"
#include "EntryPanel.h"
#include "ExportProgressWindow.h"
#include "MainToolBar.h"
#include "TMainForm.h"
#include "Tchangepassfm.h"
#include "Tloginfm.h"
#include "Tuserglfm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {
// The main window with a menu that is open over it, as one picture.
QPixmap withMenu(QWidget &window, QMenu &menu)
{
    const QPixmap below = window.grab();
    const QPixmap above = menu.grab();
    const QPoint at = menu.pos() - window.mapToGlobal(QPoint(0, 0));
    const QRect canvas = QRect(QPoint(0, 0), below.size()).united(QRect(at, above.size()));
    QPixmap picture(canvas.size());
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    painter.drawPixmap(-canvas.topLeft(), below);
    painter.drawPixmap(at - canvas.topLeft(), above);
    return picture;
}
} // namespace

using Screenshots = AppFixture;

TEST_F(Screenshots, LoginAndMainWindowWithTwentySales)
{
    db.insertSampleSales(20);
    start();
    KeepScreenshot(login(), "login");
    typeLogin("超级管理员", "847");
    QTest::qWait(50);
    KeepScreenshot(main(), "main");
}

TEST_F(Screenshots, EntryPanelOpenOverTheGrid)
{
    db.insertSampleSales(20);
    startLoggedIn();
    QTest::mouseClick(main().ToolBar2->ToolButton7, Qt::LeftButton);
    EntryPanel &panel = *main().Panel3;
    typeText(panel.Edit12, "文具");
    typeText(panel.Edit13, "钢笔");
    typeText(panel.Edit10, "P2001");
    typeText(panel.Edit14, "英雄616");
    panel.Edit15->setText("10");
    typeText(panel.Edit9, "12.5");
    panel.Edit21->setText("3");
    typeText(panel.Edit28, "张三");
    typeText(panel.Edit11, "13800001234");
    typeText(panel.Edit8, "支");
    typeText(panel.Edit22, "送货上门");
    QTest::qWait(50);
    KeepScreenshot(main(), "entry-panel");
}

TEST_F(Screenshots, ToolBarAndItsSettingsMenu)
{
    db.insertSampleSales(20);
    startLoggedIn();
    MainToolBar &bar = *main().ToolBar2;
    const QPixmap toolbar = bar.grab();
    KeepScreenshot(toolbar.scaled(toolbar.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation), "toolbar-zoomed");
    bar.PopupMenu1->popup(bar.ToolButton18->mapToGlobal(QPoint(0, bar.ToolButton18->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.PopupMenu1));
    KeepScreenshot(withMenu(main(), *bar.PopupMenu1), "settings-menu");
    bar.PopupMenu1->close();
}

TEST_F(Screenshots, AccountWindows)
{
    db.exec("insert into userdb values ('张三', '1'), ('李四', '2'), ('王五', '3')");
    startLoggedIn();
    main().ToolBar2->N15->trigger();
    Tchangepassfm &change = *main().changepassfm;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&change));
    change.ComboBox1->setCurrentIndex(1);
    change.Edit1->setText("abc");
    KeepScreenshot(change, "change-password");

    main().ToolBar2->N13->trigger();
    Tuserglfm &users = *main().userglfm;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&users));
    KeepScreenshot(users, "user-management-locked");
    users.LabeledEdit1->setText("847");
    QTest::mouseClick(users.BitBtn3, Qt::LeftButton);
    users.ListBox1->setCurrentRow(2);
    KeepScreenshot(users, "user-management-unlocked");
    users.PageControl1->setCurrentIndex(1);
    KeepScreenshot(users, "user-management-add");
    users.PageControl1->setCurrentIndex(2);
    KeepScreenshot(users, "user-management-delete");
}

TEST_F(Screenshots, ExportProgressAtFortyPercent)
{
    ExportProgressWindow progress(1000);
    progress.showNow();
    progress.setPosition(400);
    KeepScreenshot(progress, "export-progress");
}
