#include "DateField.h"

#include "DateText.h"

DateField::DateField(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(DateText::kDateFormat);
    setCalendarPopup(true);
    setMinimumDate(QDate(1900, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
}
