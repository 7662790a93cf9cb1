// The statistics window through the main window's "图表统计" button.
#include "app/TMainForm.h"
#include "ledger/QuickQueryBox.h"
#include "stats/DBChart.h"
#include "stats/TForm4.h"
#include "tests/support/AppFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
using Bars = std::vector<std::pair<double, double>>;

// Copies x and y of each bar into plain pairs so two charts can be compared with EXPECT_EQ.
Bars barsOf(const BarChart &chart)
{
    Bars bars;
    for (const auto &bar : chart.bars())
        bars.emplace_back(bar.x, bar.y);
    return bars;
}

// Clears first, then types through the editor key by key, so the new text replaces the old one as
// a user's would.
void typeInto(QComboBox *box, const QString &text)
{
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), text);
}
} // namespace

class StatisticsWindow : public AppFixture {
protected:
    TForm4 &form4() const { return m_session->form4(); }

    // The ASSERT returns only from this helper when the window is not exposed; the calling test
    // carries on.
    void openStatistics()
    {
        QTest::mouseClick(main().GroupBox5->Button4, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form4()));
    }
};

TEST_F(StatisticsWindow, ShowsThisYearAndMonthWithTheDailyPageInFront)
{
    // With 2026 and 12 preselected, the two December 5 sales form one daily bar, the November sale
    // appears only on the monthly page, and the 2025 sale appears on neither.
    db.insertSale(ProfitSale("2026-12-05", 12.5));
    db.insertSale(ProfitSale("2026-12-05", 30.25));
    db.insertSale(ProfitSale("2026-12-07", 5));
    db.insertSale(ProfitSale("2026-11-20", 8));
    db.insertSale(ProfitSale("2025-12-05", 99));
    startLoggedIn();
    // The window already exists before the button is pressed; it is only hidden.
    EXPECT_FALSE(form4().isVisible()) << "created at start, hidden";
    openStatistics();

    EXPECT_EQ(form4().windowTitle(), "销售统计");
    EXPECT_EQ(form4().PageControl1->currentWidget(), form4().TabSheet2);
    EXPECT_EQ(form4().PageControl1->tabText(0), "月销售报表");
    EXPECT_EQ(form4().PageControl1->tabText(1), "日销售报表");
    EXPECT_EQ(form4().ComboBox1->currentText(), "2026");
    EXPECT_EQ(form4().ComboBox3->currentText(), "2026");
    EXPECT_EQ(form4().ComboBox2->currentText(), "12");
    // The year list runs from 2008 up to the current year shown, 2026.
    EXPECT_EQ(form4().ComboBox1->itemText(0), "2008");
    EXPECT_EQ(form4().ComboBox1->itemText(form4().ComboBox1->count() - 1), "2026");
    EXPECT_EQ(form4().ComboBox2->count(), 12);

    // Two sales on one date make one bar with their sum.
    EXPECT_EQ(barsOf(*form4().DBChart3), (Bars{{5, 42.75}, {7, 5}}));
    EXPECT_EQ(form4().DBChart3->markText(0), "42.75");
    // November has 8, and December is 12.5 + 30.25 + 5 = 47.75.
    EXPECT_EQ(barsOf(*form4().DBChart1), (Bars{{11, 8}, {12, 47.75}}));
    EXPECT_EQ(form4().DBChart1->title(), "月销售报表统计");
    EXPECT_EQ(form4().DBChart3->title(), "日销售报表统计");
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
}

TEST_F(StatisticsWindow, AxesLabelOnlyTheMonthsAndDays)
{
    startLoggedIn();
    openStatistics();
    const QStringList months = form4().DBChart1->bottomLabels();
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), "1月");
    EXPECT_EQ(months.last(), "12月");
    const QStringList days = form4().DBChart3->bottomLabels();
    ASSERT_EQ(days.size(), 31);
    EXPECT_EQ(days.first(), "1日");
    EXPECT_EQ(days.last(), "31日");
}

TEST_F(StatisticsWindow, TypedPeriodsAreUsedAndMonthThirteenIsEmpty)
{
    db.insertSale(ProfitSale("2012-03-09", 7));
    db.insertSale(ProfitSale("2031-06-02", 1234.5));
    startLoggedIn();
    openStatistics();

    // A year typed beyond the list is still queried, and its bar's mark is written with a
    // thousands comma.
    typeInto(form4().ComboBox1, "2031"); // beyond the list
    QTest::mouseClick(form4().Button1, Qt::LeftButton);
    EXPECT_EQ(barsOf(*form4().DBChart1), (Bars{{6, 1234.5}}));
    EXPECT_EQ(form4().DBChart1->markText(0), "1,234.5");

    typeInto(form4().ComboBox3, "2012");
    typeInto(form4().ComboBox2, "3");
    QTest::mouseClick(form4().Button2, Qt::LeftButton);
    EXPECT_EQ(barsOf(*form4().DBChart3), (Bars{{9, 7}}));

    // Month 13 still runs the daily statement, which returns no rows and raises no warning.
    typeInto(form4().ComboBox2, "13");
    QTest::mouseClick(form4().Button2, Qt::LeftButton);
    EXPECT_TRUE(form4().ADOQuery2.isActive());
    EXPECT_TRUE(form4().DBChart3->bars().empty());
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
}

// Each case puts text that is no whole number into one box, including text with quotes, and
// expects a warning and no statement run.
TEST_F(StatisticsWindow, APeriodThatIsNoWholeNumberIsRefusedAndRunsNothing)
{
    db.insertSale(ProfitSale("2026-12-05", 3));
    startLoggedIn();
    openStatistics();
    TForm4 &form = form4();
    const struct {
        QComboBox *box;
        QPushButton *button;
        const char *text;
        const char *warning;
    } cases[] = {
        {form.ComboBox1, form.Button1, "abc", "年份必须是整数！"},
        {form.ComboBox1, form.Button1, "", "年份必须是整数！"},
        {form.ComboBox3, form.Button2, "20 26", "年份必须是整数！"},
        {form.ComboBox2, form.Button2, "1.5", "月份必须是整数！"},
        {form.ComboBox2, form.Button2, "12' or '1'='1", "月份必须是整数！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // All three boxes are reset to valid values each round, so only the box under test holds
        // bad text.
        form.ComboBox1->setEditText("2026");
        form.ComboBox3->setEditText("2026");
        form.ComboBox2->setEditText("12");
        // A sale added now would show if a statement ran.
        db.insertSale(ProfitSale("2026-12-06", 1));
        boxes.clear();
        // The box's parent is the page holding it; bringing that page to the front lets the box
        // take focus.
        form.PageControl1->setCurrentWidget(c.box->parentWidget());
        typeInto(c.box, QString::fromUtf8(c.text));
        // Bars are captured before the click; the sale inserted above would change them if any
        // statement ran.
        const Bars monthly = barsOf(*form.DBChart1);
        const Bars daily = barsOf(*form.DBChart3);
        QTest::mouseClick(c.button, Qt::LeftButton);

        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, "Warning");
        // The wording depends on which box is bad: year boxes name the year, the month box names
        // the month.
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.warning));
        EXPECT_EQ(barsOf(*form.DBChart1), monthly);
        EXPECT_EQ(barsOf(*form.DBChart3), daily);
        // Focus goes back to the refused box.
        EXPECT_TRUE(c.box->hasFocus());
    }
}

// A second press brings the one existing window to the front without resetting what was typed.
TEST_F(StatisticsWindow, PressingTheButtonAgainShowsTheOneWindowAsItIs)
{
    startLoggedIn();
    openStatistics();
    typeInto(form4().ComboBox1, "2020");
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));

    QTest::mouseClick(main().GroupBox5->Button4, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form4()));
    EXPECT_EQ(main().findChildren<TForm4 *>().size(), 1);
    EXPECT_EQ(form4().ComboBox1->currentText(), "2020") << "a window already shown is not shown anew";
}

// Closing only hides the window; the monthly query is closed while the daily query stays active.
TEST_F(StatisticsWindow, ClosingHidesItAndTheNextShowingStartsAgainFromToday)
{
    db.insertSale(ProfitSale("2026-06-01", 4));
    startLoggedIn();
    openStatistics();
    QPointer<TForm4> window(&form4());
    form4().PageControl1->setCurrentWidget(form4().TabSheet1);
    typeInto(form4().ComboBox1, "2020");
    QTest::mouseClick(form4().Button1, Qt::LeftButton);
    EXPECT_TRUE(form4().DBChart1->bars().empty());

    form4().close();
    ASSERT_TRUE(window);
    EXPECT_FALSE(form4().isVisible());
    EXPECT_FALSE(form4().ADOQuery1.isActive());
    EXPECT_TRUE(form4().ADOQuery2.isActive());

    // The same object comes back, with the last chosen page in front, but the year is reset to
    // 2026 and the monthly chart is run again, showing June.
    openStatistics();
    EXPECT_EQ(&form4(), window.data());
    EXPECT_EQ(form4().PageControl1->currentWidget(), form4().TabSheet1) << "the page last chosen stays in front";
    EXPECT_EQ(form4().ComboBox1->currentText(), "2026");
    EXPECT_EQ(barsOf(*form4().DBChart1), (Bars{{6, 4}}));
}
