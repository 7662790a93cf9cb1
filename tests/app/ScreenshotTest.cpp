// Grabs the windows as the shopkeeper sees them. With TALLYWICK_SHOTS set to a
// folder the pictures are kept there for a person to look at.
#include "AppFixture.h"
#include "EntryPanel.h"
#include "MainToolBar.h"
#include "TMainForm.h"
#include "Tloginfm.h"

#include <QDir>
#include <QPixmap>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {
void keep(QWidget &window, const QString &name)
{
    const QPixmap picture = window.grab();
    ASSERT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariable("TALLYWICK_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        ASSERT_TRUE(picture.save(QDir(folder).filePath(name + ".png")));
    }
}
} // namespace

using Screenshots = AppFixture;

TEST_F(Screenshots, LoginAndMainWindowWithTwentySales)
{
    db.insertSampleSales(20);
    start();
    keep(login(), "login");
    typeLogin("超级管理员", "847");
    QTest::qWait(50);
    keep(main(), "main");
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
    keep(main(), "entry-panel");
}
