/*
 * Filters one window's resize and state-change events. While the window is in its normal state at
 * some other size, each such event restarts a single-shot timer. When the timer fires, the normal
 * size is put back, but only if the window is still normal. Since every event restarts the timer,
 * the resize waits until 150 ms after the last event. The filter is a child of the window.
 */
#include "platform/FixedBorder.h"

#include <QEvent>
#include <QWidget>

namespace {
constexpr int kSettleMs = 150;
}

FixedBorder::FixedBorder(QWidget *window, QSize normalSize)
    : QObject(window), m_window(window), m_normalSize(normalSize)
{
    m_window->setMinimumSize(normalSize);
    m_window->resize(normalSize);
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FixedBorder::restoreNormalSize);
    m_window->installEventFilter(this);
}

bool FixedBorder::inNormalState() const
{
    return !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

bool FixedBorder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
        && inNormalState() && m_window->size() != m_normalSize)
        m_settle.start();
    // Every event still reaches the window unchanged.
    return false;
}

void FixedBorder::restoreNormalSize()
{
    if (inNormalState())
        m_window->resize(m_normalSize);
}
