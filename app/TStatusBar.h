// The main window's status bar: four panels of fixed width.
#pragma once
#include <QFrame>

class QLabel;

class TStatusBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 19;
    explicit TStatusBar(QWidget *parent = nullptr);

    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

private:
    QLabel *m_panels[4];
};
