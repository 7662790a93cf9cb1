// Tells, as a window of the program activates, whether the user comes back from
// another program rather than from another window of this one: the program
// counts as left from the moment none of its windows is active until any of
// them activates again.
#pragma once
#include <QObject>

class ProgramReturn : public QObject {
    Q_OBJECT
public:
    // Follows every window of the application.
    explicit ProgramReturn(QObject *parent = nullptr);

    // While a window handles its activation: whether the program had been left
    // for another one just before.
    bool fromOtherProgram() const { return m_fromOtherProgram; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_left = false;
    bool m_fromOtherProgram = false;
};
