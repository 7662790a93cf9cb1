// A secondary window opened on demand: fixed size with only a close box, centred
// on the screen, not modal, and freed once it has closed.
#pragma once
#include <QWidget>

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    ChildWindow(QWidget *owner, const QString &caption, QSize clientSize);

    // True from the moment the window has closed; it is then only waiting to be freed
    // and must not be shown again.
    bool isClosed() const { return m_closed; }

protected:
    // Runs each time the program shows the window (not when it is restored).
    virtual void FormShow() {}
    // Runs when the window closes, however it is closed.
    virtual void FormClose() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closed = false;
};
