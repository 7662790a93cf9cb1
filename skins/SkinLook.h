// Turns a skin's handful of colours into the full palette the style draws with,
// so that every skin shades its buttons, frames and disabled texts alike.
#pragma once
#include <QColor>
#include <QPalette>

struct SkinColors {
    QColor window, windowText;         // window backgrounds and the labels on them
    QColor base, alternateBase, text;  // fields, lists and the text in them
    QColor button, buttonText;         // buttons, tool bar, tabs and menus
    QColor accent, accentText;         // selection and focus
};

namespace SkinLook {
QPalette Palette(const SkinColors &colors);
}
