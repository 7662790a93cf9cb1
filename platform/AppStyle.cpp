/*
 * Wraps the Fusion style in a proxy that overrides two style hints and passes every other query
 * on.
 */
#include "platform/AppStyle.h"

#include <QApplication>
#include <QStyleFactory>

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

AppStyle *AppStyle::Install()
{
    // Reusing an installed AppStyle keeps repeated calls from replacing the style.
    if (auto *style = qobject_cast<AppStyle *>(QApplication::style()))
        return style;
    auto *style = new AppStyle;
    QApplication::setStyle(style);
    return style;
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        // The tooltip delay follows setHintPause, 700 ms until it is changed.
        return m_hintPause;
    case SH_LineEdit_PasswordCharacter:
        return '*';
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
