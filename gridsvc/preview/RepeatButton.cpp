#include "gridsvc/preview/RepeatButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

RepeatButton::RepeatButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRepeat(true);
    setAutoRepeatDelay(kFirstDelay);
    setAutoRepeatInterval(kInterval);
    connect(this, &QToolButton::clicked, this, &RepeatButton::onClicked);
}

void RepeatButton::mousePressEvent(QMouseEvent *event)
{
    m_repeated = false;
    QToolButton::mousePressEvent(event);
}

void RepeatButton::keyPressEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        m_repeated = false;
    QToolButton::keyPressEvent(event);
}

void RepeatButton::onClicked()
{
    // A repetition comes while the button is still down; the release's click after
    // one would be a step the user did not hold for.
    if (isDown()) {
        m_repeated = true;
    } else if (m_repeated) {
        m_repeated = false;
        return;
    }
    emit stepped();
}
