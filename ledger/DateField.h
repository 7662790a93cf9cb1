// A date typed or picked from a drop-down calendar, shown as "yyyy-mm-dd".
#pragma once
#include <QDateEdit>

class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);
};
