// Opens a secondary window: the one open window of its class is brought back and
// to the front; only when none is open is a new one made.
#pragma once
#include "platform/ChildWindow.h"

#include <QPointer>
#include <utility>

namespace ChildWindows {
// The open (not closed) window of exactly this class, restored if minimised, made
// visible, brought to the front and given the keyboard focus; null when none is open.
ChildWindow *BringToFront(const QMetaObject &windowClass);
} // namespace ChildWindows

// Shows the window of class Window, creating it (with the arguments and the owner)
// when none is open, and keeps it in the reference. The reference clears itself
// when the window is freed after closing.
template <class Window, class... Args>
Window *OpenChildWindow(QPointer<Window> &reference, QWidget *owner, Args &&...args)
{
    if (ChildWindow *open = ChildWindows::BringToFront(Window::staticMetaObject)) {
        reference = static_cast<Window *>(open);
    } else {
        reference = new Window(std::forward<Args>(args)..., owner);
        reference->show();
    }
    return reference;
}
