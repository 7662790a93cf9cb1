// Keeps a window at its normal size while it is neither maximised, minimised nor
// full screen, as a fixed border would, without telling the window manager that
// the window cannot be resized: window managers such as openbox then take the
// maximise action away as well.
#pragma once
#include <QObject>
#include <QSize>
#include <QTimer>

class QWidget;

class FixedBorder : public QObject {
    Q_OBJECT
public:
    // Gives the window its normal size, as its least size too.
    FixedBorder(QWidget *window, QSize normalSize);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inNormalState() const;
    void restoreNormalSize();

    QWidget *m_window;
    QSize m_normalSize;
    // A window manager may resize a window just before it says that it maximised
    // it; the size is put back only once the window has settled.
    QTimer m_settle;
};
