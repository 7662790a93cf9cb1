// Both statistics pages with several months and days of sales, and a chart of a
// period without sales: the pictures show red bars where there are sales and
// none where there are not (kept for a person to look at with TALLYWICK_SHOTS).
#include "app/TMainForm.h"
#include "ledger/QuickQueryBox.h"
#include "stats/DBChart.h"
#include "stats/TForm4.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screenshot.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using StatisticsShots = AppFixture;

TEST_F(StatisticsShots, MonthlyAndDailyPages)
{
    const double profits[] = {1250.5, 980, 2210.75, 1530, 0, 3120.25, 2875, 1999.999, 2460, 3380.5, 4210, 5125.125};
    for (int month = 1; month <= 12; ++month) {
        if (profits[month - 1] == 0)
            continue;
        Sale row;
        row.name = QStringLiteral("钢笔");
        row.profit = profits[month - 1];
        row.date = QStringLiteral("2026-%1-15").arg(month, 2, 10, QLatin1Char('0'));
        db.insertSale(row);
    }
    for (int day = 1; day <= 31; day += (day % 3) + 1) {
        Sale row;
        row.name = QStringLiteral("笔记本");
        row.profit = day % 4 == 0 ? -35.5 : 40.0 * day + 12.345;
        row.date = QStringLiteral("2026-12-%1").arg(day, 2, 10, QLatin1Char('0'));
        db.insertSale(row);
    }
    startLoggedIn();
    QTest::mouseClick(main().GroupBox5->Button4, Qt::LeftButton);
    TForm4 &form = m_session->form4();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Bars are red; the background, walls and marks have no red in them.
    auto barShare = [&](const QImage &picture, const DBChart *chart) {
        return ShareOfColour(picture, RegionOf(*chart, form), Qt::red, 100);
    };
    const QImage daily = KeepScreenshot(form, "statistics-daily");
    EXPECT_GT(barShare(daily, form.DBChart3), 0.001);
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    const QImage monthly = KeepScreenshot(form, "statistics-monthly");
    EXPECT_GT(barShare(monthly, form.DBChart1), 0.005);
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    form.ComboBox2->setEditText("13");
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    const QImage empty = KeepScreenshot(form, "statistics-empty");
    EXPECT_EQ(barShare(empty, form.DBChart3), 0) << "a month without sales has no bars";
}
