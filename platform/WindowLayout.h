// Fixed-position window layouts, the one way the windows place their controls:
// each control gets its component name and its place in the window in one call.
#pragma once
#include <QWidget>

namespace WindowLayout {
template <class W>
W *place(W *widget, const char *name, int x, int y, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

// A control without a component name of its own, such as a field's caption.
template <class W>
W *place(W *widget, int x, int y, int width, int height)
{
    widget->setGeometry(x, y, width, height);
    return widget;
}
} // namespace WindowLayout
