// The sales statistics window: the profit of each month of a year and of each
// sale date of a month, as bar charts. Created once; closing only hides it.
#pragma once
#include "store/Dataset.h"

#include <QWidget>

class DBChart;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class Tdmfm;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(Tdmfm &dm, QWidget *parent = nullptr);

    // Shows the window (restored when minimised) in front of the others.
    void showInFront();

    QTabWidget *PageControl1; // the two charts' pages
    QWidget *TabSheet1;       // 月销售报表
    QWidget *TabSheet2;       // 日销售报表
    DBChart *DBChart1;        // profit per month of a year
    DBChart *DBChart3;        // profit per sale date of a month
    QComboBox *ComboBox1;     // year of the monthly chart
    QComboBox *ComboBox3;     // year of the daily chart
    QComboBox *ComboBox2;     // month of the daily chart
    QLabel *Label1;           // 年 (monthly page)
    QLabel *Label2;           // 年 (daily page)
    QLabel *Label3;           // 月份
    QPushButton *Button1;     // 查  询 of the monthly chart
    QPushButton *Button2;     // 查  询 of the daily chart

    Dataset ADOQuery1; // monthly profits
    Dataset ADOQuery2; // daily profits

    void FormShow();      // this year and month, both charts drawn
    void FormClose();     // closes the monthly query
    void Button1Click();  // draws the monthly chart of ComboBox1's year
    void Button2Click();  // draws the daily chart of ComboBox3's year and ComboBox2's month

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
