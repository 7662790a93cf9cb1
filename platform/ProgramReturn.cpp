/*
 * One application-wide filter watches every window's activation and keeps two flags. It never
 * consumes an event.
 */
#include "platform/ProgramReturn.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

ProgramReturn::ProgramReturn(QObject *parent) : QObject(parent)
{
    // The application's own filter sees each activation before the window does.
    QApplication::instance()->installEventFilter(this);
}

bool ProgramReturn::eventFilter(QObject *watched, QEvent *event)
{
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isWindow())
        return false;
    // Only a deactivation after which no window of the program is active marks the program as
    // left.
    if (event->type() == QEvent::WindowDeactivate && QApplication::activeWindow() == nullptr) {
        m_left = true;
    } else if (event->type() == QEvent::WindowActivate) {
        // True only for the activation that ends the absence; later activations read false.
        m_fromOtherProgram = m_left;
        m_left = false;
    }
    return false;
}
