/*
 * Builds the sales statistics window: two tabs, each with editable period boxes, a query button
 * and a chart bound to its own Dataset. A click reads the boxes, warns and stops on text that is
 * not a whole number, and otherwise hands the profit query to RunQuery. The bound chart then
 * redraws itself from the dataset's reset signal. Each non-spontaneous showing puts today's year
 * and month into the boxes and runs both queries; closing closes only the monthly dataset.
 */
#include "stats/TForm4.h"

#include "platform/AppFonts.h"
#include "platform/Clock.h"
#include "platform/ErrorReport.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowLayout.h"
#include "stats/DBChart.h"
#include "stats/ProfitQueries.h"
#include "store/mylib.h"
#include "store/SaleQueries.h"
#include "store/Tdmfm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>

using WindowLayout::place;

namespace {
// The year lists start at this year and end at today's year.
constexpr int kFirstListedYear = 2008;

QComboBox *periodBox(QWidget *page, const char *name, int x, int width, int first, int last)
{
    auto *box = place(new QComboBox(page), name, x, 10, width, 22);
    box->setEditable(true);
    // Typed text is read from currentText and never added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int value = first; value <= last; ++value)
        box->addItem(QString::number(value));
    return box;
}

DBChart *chart(QWidget *page, const char *name, const QString &title, int last, const QString &suffix)
{
    auto *chart = place(new DBChart(page), name, 0, 40, 689, 367);
    chart->setTitle(title);
    // Labels run from 1 to last − 1: 13 gives months 1–12 and 32 gives days 1–31.
    chart->setBottomAxis(0, last, suffix);
    return chart;
}

// The whole number in a period box; otherwise a warning, the focus on the box, and nothing.
std::optional<qint64> periodIn(QComboBox *box, const QString &warning)
{
    const auto number = ProfitQueries::PeriodNumber(box->currentText());
    if (!number) {
        MessageBoxes::ShowWarning(warning);
        // Focus returns to the box so the bad text can be corrected.
        box->setFocus();
    }
    return number;
}

const QString kYearWarning = QStringLiteral("年份必须是整数！");
const QString kMonthWarning = QStringLiteral("月份必须是整数！");
} // namespace

TForm4::TForm4(Tdmfm &dm, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ADOQuery1(dm.ADOConnection1, this), ADOQuery2(dm.ADOConnection1, this)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("销售统计"));
    setFont(AppFonts::SongTi(12));
    resize(698, 436);

    // The page control keeps its size when the window is resized.
    PageControl1 = place(new QTabWidget(this), "PageControl1", 0, 0, 697, 433);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("月销售报表"));
    PageControl1->addTab(TabSheet2, QStringLiteral("日销售报表"));
    // The daily page is the one shown first.
    PageControl1->setCurrentWidget(TabSheet2);

    const int thisYear = Clock::Today().year();
    ComboBox1 = periodBox(TabSheet1, "ComboBox1", 16, 70, kFirstListedYear, thisYear);
    Label1 = place(new QLabel(QStringLiteral("年"), TabSheet1), "Label1", 90, 12, 16, 18);
    Button1 = place(new QPushButton(QStringLiteral("查  询"), TabSheet1), "Button1", 120, 9, 75, 25);
    DBChart1 = chart(TabSheet1, "DBChart1", QStringLiteral("月销售报表统计"), 13, QStringLiteral("月"));

    ComboBox3 = periodBox(TabSheet2, "ComboBox3", 16, 70, kFirstListedYear, thisYear);
    Label2 = place(new QLabel(QStringLiteral("年"), TabSheet2), "Label2", 90, 12, 16, 18);
    ComboBox2 = periodBox(TabSheet2, "ComboBox2", 110, 50, 1, 12);
    Label3 = place(new QLabel(QStringLiteral("月份"), TabSheet2), "Label3", 164, 12, 30, 18);
    Button2 = place(new QPushButton(QStringLiteral("查  询"), TabSheet2), "Button2", 204, 9, 75, 25);
    DBChart3 = chart(TabSheet2, "DBChart3", QStringLiteral("日销售报表统计"), 32, QStringLiteral("日"));

    // The charts are bound before any query runs, so the first results from FormShow reach them.
    DBChart1->bind(ADOQuery1, SaleQueries::kMonth, SaleQueries::kProfitSum);
    DBChart3->bind(ADOQuery2, SaleQueries::kDay, SaleQueries::kProfitSum);
    connect(Button1, &QPushButton::clicked, this, ErrorReport::Guarded(this, &TForm4::Button1Click));
    connect(Button2, &QPushButton::clicked, this, ErrorReport::Guarded(this, &TForm4::Button2Click));

    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is centred on the primary screen's free area once, at construction.
    move(desktop.center() - rect().center());
}

void TForm4::showInFront()
{
    // Only the minimised flag is cleared, so a maximised window stays maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm4::FormShow()
{
    const QDate today = Clock::Today();
    ComboBox1->setEditText(QString::number(today.year()));
    ComboBox3->setEditText(QString::number(today.year()));
    ComboBox2->setEditText(QString::number(today.month()));
    // Both charts are queried again on every showing, using the dates just filled in.
    Button1Click();
    Button2Click();
}

// The daily dataset is left as it is.
void TForm4::FormClose() { ADOQuery1.close(); }

void TForm4::Button1Click()
{
    const auto year = periodIn(ComboBox1, kYearWarning);
    if (!year)
        return;
    RunQuery(ADOQuery1, SaleQueries::MonthlyProfit(ADOQuery1.dialect(), *year));
}

void TForm4::Button2Click()
{
    const auto year = periodIn(ComboBox3, kYearWarning);
    if (!year)
        return;
    // The year is checked first; a bad year warns once and leaves the month unchecked.
    const auto month = periodIn(ComboBox2, kMonthWarning);
    if (!month)
        return;
    RunQuery(ADOQuery2, SaleQueries::DailyProfit(ADOQuery2.dialect(), *year, *month));
}

void TForm4::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring from the task bar is not a new showing.
    if (!event->spontaneous())
        ErrorReport::Run([this] { FormShow(); });
}

void TForm4::closeEvent(QCloseEvent *event)
{
    ErrorReport::Run([this] { FormClose(); });
    event->accept();
}
