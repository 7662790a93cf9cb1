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

    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox3;
    QCheckBox *CheckBox4;
    QCheckBox *CheckBox7;
    QLineEdit *Edit24;
    QLineEdit *Edit23;
    QLineEdit *Edit25;
    QLineEdit *Edit29;
    DateField *DBDateTimeEdit2;
    DateField *DBDateTimeEdit3;
    QLabel *Label30;
    QPushButton *Button2;
    QPushButton *Button4;

signals:
    // Enter in one of the two date fields.
    void dateEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
