#include "EntryPanel.h"

#include <QMouseEvent>

EntryPanel::EntryPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel3"));
    setGeometry(208, 177, 569, 216);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    setCursor(Qt::SizeAllCursor);
}

void EntryPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_grabOffset = event->position().toPoint();
    event->accept();
}

void EntryPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !parentWidget())
        return;
    // Moved like a window by its caption, kept inside the main window.
    const QPoint wanted = mapToParent(event->position().toPoint()) - m_grabOffset;
    const QRect area = parentWidget()->rect();
    move(std::clamp(wanted.x(), area.left() - width() + 20, area.right() - 20),
         std::clamp(wanted.y(), area.top(), area.bottom() - 20));
}

void EntryPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QFrame::mouseReleaseEvent(event);
}
