// Fixed-position window layouts: each control gets its component name and its
// place in the window in one call.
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
} // namespace WindowLayout
