/*
 * A borderless dialog showing a bold message and a progress gauge for an export. The constructor
 * lays the widgets out at fixed places inside a raised panel. showNow centres the window and
 * paints it at once. setPosition moves the bar only when its whole percentage changes, tracked in
 * m_shownPercent. paintEvent adds a black frame around the window's edge.
 */
#include "gridsvc/ExportProgressWindow.h"

#include "platform/AppFonts.h"
#include "platform/WindowLayout.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace {
// A bar filled in blue on white with its percentage in the middle, the text
// white over the blue part and black over the white part.
class ProgressGauge : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    // The style is bypassed. Differences are taken in 64 bits so that even a full int range cannot
    // overflow. Example: a 260-pixel bar has an inner width of 258; with range 200 and value 50,
    // filled is 258*50/200 = 64 pixels.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        const QRect inner = rect().adjusted(1, 1, -1, -1);
        const qint64 range = qint64(maximum()) - minimum();
        const qint64 done = qint64(value()) - minimum();
        // An empty range leaves the whole gauge white.
        const int filled = range > 0 ? int(inner.width() * done / range) : 0;
        const QRect blue(inner.left(), inner.top(), filled, inner.height());
        const QRect white(inner.left() + filled, inner.top(), inner.width() - filled, inner.height());
        painter.fillRect(white, Qt::white);
        painter.fillRect(blue, Qt::blue);
        const QString percent = text();
        // The same text is drawn twice over the whole inner rectangle, each time clipped to one
        // part, so a digit straddling the edge of the fill is split into both colours.
        for (const auto &[part, colour] : {std::pair{blue, Qt::white}, std::pair{white, Qt::black}}) {
            painter.save();
            painter.setClipRect(part);
            painter.setPen(colour);
            painter.drawText(inner, Qt::AlignCenter, percent);
            painter.restore();
        }
    }
};
} // namespace

ExportProgressWindow::ExportProgressWindow(int recordCount, QWidget *parent, const QString &message)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), m_bar(new ProgressGauge)
{
    setObjectName(QStringLiteral("ExportProgress"));
    setFont(AppFonts::SongTi(12)); // 9 points
    setFixedSize(300, 100);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    // Inset by one pixel so the frame drawn in paintEvent stays visible around the panel.
    panel->setGeometry(rect().adjusted(1, 1, -1, -1));

    auto *label = new QLabel(message, panel);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = font();
    bold.setBold(true);
    label->setFont(bold);
    label->move(25, 25);
    label->adjustSize();

    m_bar->setParent(panel);
    WindowLayout::place(m_bar, "ProgressBar1", 20, 50, 260, 13);
    // A negative count becomes 0.
    m_bar->setRange(0, std::max(0, recordCount));
    m_bar->setValue(0);
    m_bar->setTextVisible(true);
    m_bar->setFormat(QStringLiteral("%p%"));
}

void ExportProgressWindow::showNow()
{
    // With no primary screen the window keeps its current position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // Let the window reach the screen; the export keeps the event loop busy after this.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Paints synchronously instead of queueing an update.
    repaint();
}

void ExportProgressWindow::setPosition(int records)
{
    const qint64 range = m_bar->maximum();
    // Example: with 1000 records, 333 gives 33; calls for 334 to 339 also give 33 and return
    // early; 340 gives 34. An empty range counts as 100.
    const int percent = range > 0 ? int(qint64(records) * 100 / range) : 100;
    // m_shownPercent starts at -1, so the first call always paints.
    if (percent == m_shownPercent)
        return;
    m_shownPercent = percent;
    m_bar->setValue(records);
    m_bar->repaint();
}

void ExportProgressWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
