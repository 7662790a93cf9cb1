// A date typed or picked from a drop-down calendar, shown as "yyyy-mm-dd". It can
// also show no date at all, for a sale stored without a readable one; only the
// program puts it in that state, and the user leaves it by choosing a date.
#pragma once
#include <QDateEdit>

class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);

    // Shows the date the stored text holds, or no date when it holds none (empty,
    // unreadable, or outside the calendar).
    void showStoredDate(const QString &text);
    bool isBlank() const;
    // The date as shown, or "" while no date is shown.
    QString shownText() const;

protected:
    void stepBy(int steps) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setBlank();
    void leaveBlank();
};
