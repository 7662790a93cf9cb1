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

    QTabWidget *PageControl1;
    QWidget *TabSheet1; // 月销售报表
    QWidget *TabSheet2; // 日销售报表
    DBChart *DBChart1;
    DBChart *DBChart3;
    QComboBox *ComboBox1; // year of the monthly chart
    QComboBox *ComboBox3; // year of the daily chart
    QComboBox *ComboBox2; // month of the daily chart
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QPushButton *Button1;
    QPushButton *Button2;

    Dataset ADOQuery1; // monthly profits
    Dataset ADOQuery2; // daily profits

    void FormShow();
    void FormClose();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
