/*
 * Builds a top-level window owned by another widget, centred on its screen and fixed in size. It
 * routes program-made shows and every close to the FormShow and FormClose hooks through
 * ErrorReport::Run.
 */
#include "platform/ChildWindow.h"

#include "platform/ErrorReport.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

ChildWindow::ChildWindow(QWidget *owner, const QString &caption, QSize clientSize)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // Subtracting half the size centres the window: a 400 by 300 window goes 200 left and 150 up
    // from the screen's centre.
    move(screen->availableGeometry().center() - QPoint(clientSize.width() / 2, clientSize.height() / 2));
}

void ChildWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system (a restore), not from us.
    if (!event->spontaneous())
        ErrorReport::Run([this] { FormShow(); });
}

void ChildWindow::closeEvent(QCloseEvent *event)
{
    ErrorReport::Run([this] { FormClose(); });
    m_closed = true;
    // Accepting the close lets WA_DeleteOnClose free the window.
    event->accept();
}
