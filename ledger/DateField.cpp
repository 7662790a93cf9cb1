#include "ledger/DateField.h"

#include "platform/Clock.h"
#include "platform/DateText.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace {
const QDate kFirstDate(1900, 1, 1);
const QDate kLastDate(9999, 12, 31);
// Stands for "no date": the day before the first the calendar offers, so the
// user can neither type nor step to it.
const QDate kNoDate = kFirstDate.addDays(-1);
} // namespace

DateField::DateField(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(DateText::kDateFormat);
    setCalendarPopup(true);
    setDateRange(kFirstDate, kLastDate);
    connect(this, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (date != kNoDate)
            leaveBlank();
    });
}

void DateField::showStoredDate(const QString &text)
{
    const auto date = DateText::ToDate(text);
    if (date && *date >= kFirstDate && *date <= kLastDate)
        setDate(*date);
    else
        setBlank();
}

bool DateField::isBlank() const { return date() == kNoDate; }

QString DateField::shownText() const { return isBlank() ? QString() : text(); }

void DateField::setBlank()
{
    // The toolkit shows the special text in place of the minimum date.
    setSpecialValueText(QStringLiteral(" "));
    setMinimumDate(kNoDate);
    setDate(kNoDate);
}

void DateField::leaveBlank()
{
    if (minimumDate() == kFirstDate)
        return;
    setMinimumDate(kFirstDate);
    setSpecialValueText(QString());
}

void DateField::stepBy(int steps)
{
    // Stepping from no date starts at today.
    if (isBlank())
        setDate(Clock::Today());
    else
        QDateEdit::stepBy(steps);
}

void DateField::keyPressEvent(QKeyEvent *event)
{
    // Typing into the empty field starts from today's date, the year first.
    if (isBlank() && !event->text().isEmpty() && event->text()[0].isPrint()) {
        setDate(Clock::Today());
        setSelectedSection(QDateTimeEdit::YearSection);
    }
    QDateEdit::keyPressEvent(event);
}

void DateField::mousePressEvent(QMouseEvent *event)
{
    const bool blank = isBlank();
    QDateEdit::mousePressEvent(event);
    // The calendar of an empty field opens on this month rather than on the day
    // that stands for "no date".
    if (blank && calendarWidget() && calendarWidget()->isVisible())
        calendarWidget()->setCurrentPage(Clock::Today().year(), Clock::Today().month());
}
