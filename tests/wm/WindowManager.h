// The window manager as the tests see it: what it offers for a window and what
// a user does with it, through the X tools that talk to it (wmctrl, xprop, xdotool).
#pragma once
#include <QRect>
#include <QStringList>

class QWidget;

namespace WindowManager {
// Every X property of a window, as xprop prints them.
QString Properties(unsigned long long window);
// One property's value out of what Properties gave ("" when it is not there).
QString Property(const QString &properties, const QString &name);
// The actions the window manager offers for the window (_NET_WM_ALLOWED_ACTIONS),
// such as "_NET_WM_ACTION_MAXIMIZE_HORZ".
QStringList AllowedActions(const QWidget &window);
// Asks the window manager to maximise the window, or to restore it.
void SetMaximised(const QWidget &window, bool maximised);
// Drags the pointer with the left button held from one screen point to another.
void Drag(QPoint from, QPoint to);
} // namespace WindowManager
