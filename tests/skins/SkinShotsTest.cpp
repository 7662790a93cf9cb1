// The main window in the default look and in each skin, and the login window in
// a dark skin, for a person to look at.
#include "AppFixture.h"
#include "MainToolBar.h"
#include "QuickQueryBox.h"
#include "Screenshot.h"
#include "TForm4.h"
#include "TMainForm.h"
#include "Tloginfm.h"

#include <QAction>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using SkinShots = AppFixture;

TEST_F(SkinShots, MainWindowInEveryLook)
{
    db.insertSampleSales(20);
    startLoggedIn();
    QTest::qWait(50);
    KeepScreenshot(main(), "skin-default");
    QAction *items[] = {main().ToolBar2->N19, main().ToolBar2->N26, main().ToolBar2->N32, main().ToolBar2->N42,
                        main().ToolBar2->N52};
    for (int index = 0; index < 5; ++index) {
        items[index]->trigger();
        QTest::qWait(50);
        KeepScreenshot(main(), QStringLiteral("skin-%1").arg(index));
    }
}

TEST_F(SkinShots, LoginAndStatisticsWindowsInASkin)
{
    db.insertSampleSales(30);
    QSettings("brenlow", "pelvo").setValue("skin", "3");
    start();
    QTest::qWait(50);
    KeepScreenshot(login(), "skin-3-login");
    typeLogin("超级管理员", "847");
    QTest::mouseClick(main().GroupBox5->Button4, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_session->Form4()));
    KeepScreenshot(m_session->Form4(), "skin-3-statistics");
}
