// A tool button that repeats its step while the mouse holds it down: the first
// repetition after 400 ms, then every 100 ms. The click that the release makes
// after a repetition is no further step.
#pragma once
#include <QToolButton>

class RepeatButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kFirstDelay = 400;
    static constexpr int kInterval = 100;

    explicit RepeatButton(QWidget *parent = nullptr);

signals:
    // One step: a click, or a repetition while held.
    void stepped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onClicked();

    bool m_repeated = false;
};
