// The quick query box of the bottom panel: conditions on category, name, code,
// model and a range of sale dates, each switched on by its check box.
#pragma once
#include <QGroupBox>

class DateField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class QuickQueryBox : public QGroupBox {
    Q_OBJECT
public:
    explicit QuickQueryBox(QWidget *parent = nullptr);

    QCheckBox *CheckBox1;       // 商品类别：
    QCheckBox *CheckBox2;       // 商品名称：
    QCheckBox *CheckBox3;       // 商品编码：
    QCheckBox *CheckBox4;       // 规格型号：
    QCheckBox *CheckBox7;       // 销售日期：
    QLineEdit *Edit24;          // the category, found anywhere in it
    QLineEdit *Edit23;          // the name, found at its end
    QLineEdit *Edit25;          // the code, found at its end
    QLineEdit *Edit29;          // the model, found anywhere in it
    DateField *DBDateTimeEdit2; // the first sale date
    DateField *DBDateTimeEdit3; // the last sale date
    QLabel *Label30;            // 至
    QPushButton *Button2;       // 查  询
    QPushButton *Button4;       // 图表统计

signals:
    // Enter in one of the two date fields.
    void dateEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
