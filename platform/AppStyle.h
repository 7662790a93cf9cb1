// The program's style: the platform look with the few behaviours the program
// sets itself (the pause before a hint shows, "*" for password characters).
#pragma once
#include <QProxyStyle>

class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();
    // Installs the one AppStyle on the application (once) and returns it.
    static AppStyle *Install();

    void setHintPause(int milliseconds) { m_hintPause = milliseconds; }
    int hintPause() const { return m_hintPause; }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;

private:
    int m_hintPause = 700;
};
