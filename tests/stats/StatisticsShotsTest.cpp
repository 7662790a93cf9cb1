// Both statistics pages with several months and days of sales, and a chart of a
// period without sales, for a person to look at.
#include "AppFixture.h"
#include "QuickQueryBox.h"
#include "Screenshot.h"
#include "TForm4.h"
#include "TMainForm.h"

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
        SaleRow row;
        row.b = QStringLiteral("钢笔");
        row.profit4 = profits[month - 1];
        row.day1 = QStringLiteral("2026-%1-15").arg(month, 2, 10, QLatin1Char('0'));
        db.insertSale(row);
    }
    for (int day = 1; day <= 31; day += (day % 3) + 1) {
        SaleRow row;
        row.b = QStringLiteral("笔记本");
        row.profit4 = day % 4 == 0 ? -35.5 : 40.0 * day + 12.345;
        row.day1 = QStringLiteral("2026-12-%1").arg(day, 2, 10, QLatin1Char('0'));
        db.insertSale(row);
    }
    startLoggedIn();
    QTest::mouseClick(main().GroupBox5->Button4, Qt::LeftButton);
    TForm4 &form = m_session->Form4();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    KeepScreenshot(form, "statistics-daily");
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    KeepScreenshot(form, "statistics-monthly");
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    form.ComboBox2->setEditText("13");
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    KeepScreenshot(form, "statistics-empty");
}
