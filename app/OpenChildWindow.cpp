#include "app/OpenChildWindow.h"

#include <QApplication>

namespace ChildWindows {

ChildWindow *BringToFront(const QMetaObject &windowClass)
{
    // At most one window of a class is ever open, so the order in which the
    // windows are looked at does not matter.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<ChildWindow *>(widget);
        // A closed window still exists until it is freed; it is never shown again.
        if (!window || window->metaObject() != &windowClass || window->isClosed())
            continue;
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
    return nullptr;
}

} // namespace ChildWindows
