/*
 * Derives a complete QPalette from the nine colours of a SkinColors. Each colour group first gets
 * the same roles, with the frame shades taken from the button colour through lighter and darker
 * factors. The Disabled group then moves its texts toward their backgrounds, and mix does that
 * blending channel by channel.
 */
#include "skins/SkinLook.h"

namespace {
QColor mix(const QColor &a, const QColor &b, double shareOfB)
{
    // Linear blend rounded to the nearest integer, with alpha dropped: 0 toward 255 at 0.5 gives
    // int(128.0) = 128.
    const auto channel = [&](int x, int y) { return int(x + (y - x) * shareOfB + 0.5); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}
} // namespace

namespace SkinLook {

QPalette Palette(const SkinColors &c)
{
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, c.window);
        p.setColor(group, QPalette::WindowText, c.windowText);
        p.setColor(group, QPalette::Base, c.base);
        p.setColor(group, QPalette::AlternateBase, c.alternateBase);
        p.setColor(group, QPalette::Text, c.text);
        p.setColor(group, QPalette::Button, c.button);
        p.setColor(group, QPalette::ButtonText, c.buttonText);
        // BrightText is always red, whatever the skin.
        p.setColor(group, QPalette::BrightText, Qt::red);
        // lighter(150) raises brightness by half and darker(300) divides it by three, so a button
        // at value 200 gets a Shadow of about 66.
        p.setColor(group, QPalette::Light, c.button.lighter(150));
        p.setColor(group, QPalette::Midlight, c.button.lighter(120));
        p.setColor(group, QPalette::Mid, c.button.darker(130));
        p.setColor(group, QPalette::Dark, c.button.darker(160));
        p.setColor(group, QPalette::Shadow, c.button.darker(300));
        p.setColor(group, QPalette::Highlight, c.accent);
        p.setColor(group, QPalette::HighlightedText, c.accentText);
        p.setColor(group, QPalette::ToolTipBase, c.base);
        p.setColor(group, QPalette::ToolTipText, c.text);
        // Placeholder text sits halfway between the text and the field colour.
        p.setColor(group, QPalette::PlaceholderText, mix(c.text, c.base, 0.5));
        p.setColor(group, QPalette::Link, c.accent);
    }
    // Disabled labels move 55% toward their background: black on white gives int(140.75) = 140 in
    // each channel.
    p.setColor(QPalette::Disabled, QPalette::WindowText, mix(c.windowText, c.window, 0.55));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, mix(c.buttonText, c.button, 0.55));
    p.setColor(QPalette::Disabled, QPalette::Text, mix(c.text, c.base, 0.55));
    // Disabled fields take the window colour, so they blend into the surface around them.
    p.setColor(QPalette::Disabled, QPalette::Base, c.window);
    return p;
}

} // namespace SkinLook
