/*
 * Puts a filter on the source widget that consumes Return and Enter key presses and focuses the
 * target instead. The filter is a child of the source, so it is destroyed with it.
 */
#include "platform/EnterChain.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {
class EnterToNext : public QObject {
public:
    EnterToNext(QWidget *from, QWidget *to) : QObject(from), m_to(to) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_to) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_to->setFocus(Qt::TabFocusReason);
                // Returning true keeps the field itself from ever seeing Enter.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // If the target is destroyed first, this becomes null and Enter passes through unchanged.
    QPointer<QWidget> m_to;
};
} // namespace

namespace EnterChain {
void Link(QWidget *from, QWidget *to) { from->installEventFilter(new EnterToNext(from, to)); }
} // namespace EnterChain
