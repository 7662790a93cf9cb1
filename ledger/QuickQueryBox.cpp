/*
 * Builds the quick query group box: five check boxes, four text fields, two date fields, a label
 * and two buttons, each at a fixed position under its object name. The box only lays out its
 * widgets and reports Enter in a date field through dateEntered. Reading the conditions and acting
 * on the buttons is left to whoever holds the public pointers, as QuickQuery does with the check
 * boxes and fields.
 */
#include "ledger/QuickQueryBox.h"

#include "ledger/DateField.h"
#include "platform/WindowLayout.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

using WindowLayout::place;

QuickQueryBox::QuickQueryBox(QWidget *parent) : QGroupBox(QStringLiteral(" 快速查询 "), parent)
{
    // The group box places itself within its parent before its children are placed inside it.
    place(this, "GroupBox5", 18, 10, 463, 106);
    CheckBox1 = place(new QCheckBox(QStringLiteral("商品类别："), this), "CheckBox1", 17, 24, 80, 20);
    Edit24 = place(new QLineEdit(this), "Edit24", 95, 22, 82, 22);
    CheckBox2 = place(new QCheckBox(QStringLiteral("商品名称："), this), "CheckBox2", 16, 52, 80, 20);
    Edit23 = place(new QLineEdit(this), "Edit23", 95, 50, 82, 22);
    CheckBox3 = place(new QCheckBox(QStringLiteral("商品编码："), this), "CheckBox3", 186, 24, 84, 20);
    Edit25 = place(new QLineEdit(this), "Edit25", 269, 22, 78, 22);
    CheckBox4 = place(new QCheckBox(QStringLiteral("规格型号："), this), "CheckBox4", 186, 52, 84, 20);
    Edit29 = place(new QLineEdit(this), "Edit29", 269, 50, 78, 22);
    CheckBox7 = place(new QCheckBox(QStringLiteral("销售日期："), this), "CheckBox7", 16, 80, 84, 20);
    DBDateTimeEdit2 = place(new DateField(this), "DBDateTimeEdit2", 101, 79, 91, 22);
    Label30 = place(new QLabel(QStringLiteral("至"), this), "Label30", 197, 81, 14, 18);
    DBDateTimeEdit3 = place(new DateField(this), "DBDateTimeEdit3", 214, 79, 91, 22);
    Button2 = place(new QPushButton(QStringLiteral("查  询"), this), "Button2", 368, 24, 75, 25);
    Button4 = place(new QPushButton(QStringLiteral("图表统计"), this), "Button4", 368, 56, 75, 25);

    // Codes and names are mostly typed as plain letters and digits; the input
    // method stays available for Chinese.
    for (QLineEdit *field : {Edit24, Edit23, Edit25, Edit29}) {
        field->setInputMethodHints(Qt::ImhPreferLatin);
        field->setMaxLength(std::numeric_limits<int>::max()); // no cut at the toolkit's default length
    }
    // The box filters the date fields' own events, so eventFilter below sees their key presses
    // before the fields do.
    DBDateTimeEdit2->installEventFilter(this);
    DBDateTimeEdit3->installEventFilter(this);
}

bool QuickQueryBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both the main Return key and the keypad Enter count. Returning true swallows the key, so
        // the date field never handles it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit dateEntered();
            return true;
        }
    }
    // Every other event goes on to the date field as usual.
    return QGroupBox::eventFilter(watched, event);
}
