// The main window in the default look and in each skin, and the login window in
// a dark skin: each picture is painted in the colours of its look (kept for a
// person to look at with TALLYWICK_SHOTS).
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "ledger/QuickQueryBox.h"
#include "stats/TForm4.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screenshot.h"
#include "users/Tloginfm.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTest>

using SkinShots = AppFixture;

TEST_F(SkinShots, MainWindowInEveryLook)
{
    db.insertSampleSales(20);
    startLoggedIn();
    QTest::qWait(50);
    // The bottom panel's background below the quick query, clear of any control.
    const QRect bottom(4, main().height() - 60, 12, 12);
    auto paintedInItsLook = [&](const QString &name) {
        const QImage picture = KeepScreenshot(main(), name);
        EXPECT_GT(ShareOfColour(picture, bottom, main().palette().color(QPalette::Window), 2), 0.9)
            << name.toStdString();
        return picture.pixelColor(bottom.center());
    };
    QSet<QRgb> looks{paintedInItsLook("skin-default").rgb()};
    QAction *items[] = {main().ToolBar2->N19, main().ToolBar2->N26, main().ToolBar2->N32, main().ToolBar2->N42,
                        main().ToolBar2->N52};
    for (int index = 0; index < 5; ++index) {
        items[index]->trigger();
        QTest::qWait(50);
        looks << paintedInItsLook(QStringLiteral("skin-%1").arg(index)).rgb();
    }
    EXPECT_EQ(looks.size(), 6) << "every look has a background of its own";
}

TEST_F(SkinShots, LoginAndStatisticsWindowsInASkin)
{
    db.insertSampleSales(30);
    QSettings("brenlow", "pelvo").setValue("skin", "3");
    start();
    QTest::qWait(50);
    const QImage loginPicture = KeepScreenshot(login(), "skin-3-login");
    const QColor field = login().Edit1->palette().color(QPalette::Base);
    EXPECT_GT(ShareOfColour(loginPicture, RegionOf(*login().Edit1, login()).adjusted(3, 3, -3, -3), field, 2), 0.8)
        << "the password box in the skin's field colour";
    typeLogin("超级管理员", "847");
    QTest::mouseClick(main().GroupBox5->Button4, Qt::LeftButton);
    TForm4 &form = m_session->form4();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage statistics = KeepScreenshot(form, "skin-3-statistics");
    EXPECT_GT(ShareOfColour(statistics, QRect(form.width() - 30, 3, 20, 12), form.palette().color(QPalette::Window), 2),
              0.9)
        << "the window in the skin's colour";
}
