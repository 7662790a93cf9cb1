/*
 * Draws a bar chart widget. The setters store the title, the bottom-axis range and the bars, then
 * ask for a repaint, and paintEvent lays everything out afresh each time. Layout goes in stages: a
 * provisional plot height chooses the value axis, and the widest value label then fixes the left
 * edge. The widest bottom label fixes the right edge and whether labels need one row or two, and
 * only then is the final plot rectangle known. Each bar rises or falls from the zero line, with an
 * arrow and a boxed value beyond its end.
 */
#include "stats/BarChart.h"

#include "platform/AppFonts.h"
#include "stats/ChartNumber.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
const QColor kBarColor(Qt::red);
const QColor kGradientTop(Qt::white);
const QColor kGradientBottom(0, 128, 192);
const QColor kLeftWall(192, 192, 192);
const QColor kBottomWall(128, 128, 64);
const QColor kMarkBack(255, 255, 225);
const QColor kTitleColor(0, 0, 128);
const QColor kGridLine(128, 128, 128);
constexpr double kBarWidthShare = 0.15; // of one unit of the bottom axis
constexpr int kArrowLength = 20;
constexpr int kWallSize = 6;
constexpr int kMargin = 12;

// The step of a value axis: 1, 2 or 5 times a power of ten, giving about five steps.
double niceStep(double range)
{
    // The range must be positive, which valueAxis ensures. Example: range 23 gives raw 4.6 and
    // magnitude 1, so step 5; range 0.3 gives raw 0.06 and magnitude 0.01, so step 0.1.
    const double raw = range / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * magnitude)
            return factor * magnitude;
    return 10 * magnitude;
}
} // namespace

BarChart::BarChart(QWidget *parent) : QWidget(parent) { setFont(AppFonts::SongTi(12)); }

void BarChart::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void BarChart::setBottomAxis(int first, int last, const QString &labelSuffix)
{
    m_first = first;
    // Keeps m_last at least one past m_first, so xToPixel and the unit width never divide by zero;
    // setBottomAxis(5, 3, ...) gives an axis from 5 to 6.
    m_last = std::max(first + 1, last);
    m_labelSuffix = labelSuffix;
    update();
}

QString BarChart::bottomLabel(int value) const { return ChartNumber::Grouped(value) + m_labelSuffix; }

QStringList BarChart::bottomLabels() const
{
    QStringList labels;
    // Both ends go unlabelled: first 0 and last 13 give labels 1 to 12.
    for (int value = m_first + 1; value < m_last; ++value)
        labels << bottomLabel(value);
    return labels;
}

void BarChart::setBars(std::vector<Bar> bars)
{
    // stable_sort keeps bars that share an x in the order given; markText indexes this sorted
    // order, not the caller's.
    std::stable_sort(bars.begin(), bars.end(), [](const Bar &a, const Bar &b) { return a.x < b.x; });
    m_bars = std::move(bars);
    update();
}

QString BarChart::markText(int index) const { return ChartNumber::Grouped(m_bars[size_t(index)].y); }

BarChart::ValueAxis BarChart::valueAxis(double plotHeight, double markRoom) const
{
    double lowest = 0;
    double highest = 0;
    for (const Bar &bar : m_bars) {
        lowest = std::min(lowest, bar.y);
        highest = std::max(highest, bar.y);
    }
    if (highest - lowest < 1e-12)
        highest = lowest + 1; // all bars at zero
    ValueAxis axis;
    // Bounds round outward to whole steps: bars from -30 to 120 give range 150, step 50, low -50
    // and high 150.
    axis.step = niceStep(highest - lowest);
    axis.low = std::floor(lowest / axis.step) * axis.step;
    axis.high = std::ceil(highest / axis.step) * axis.step;
    // Widen the axis until the mark beyond the longest bar fits inside the chart.
    for (int i = 0; i < 20; ++i) {
        // The scale is recomputed on each pass because widening changes it; after 20 passes the
        // axis is returned as it stands.
        const double pixelsPerValue = plotHeight / (axis.high - axis.low);
        // An end with no bar past zero needs no room. Example: a 300 px plot over 0..150 is 2 px
        // per value, so highest 120 leaves 60 px, enough for a markRoom of 45.
        const bool topFits = highest <= 0 || (axis.high - highest) * pixelsPerValue >= markRoom;
        const bool bottomFits = lowest >= 0 || (lowest - axis.low) * pixelsPerValue >= markRoom;
        if (topFits && bottomFits)
            break;
        if (!topFits)
            axis.high += axis.step;
        if (!bottomFits)
            axis.low -= axis.step;
    }
    return axis;
}

double BarChart::xToPixel(double x, const QRectF &plot) const
{
    // Linear map of the bottom axis: m_first lands on the plot's left edge and m_last on its
    // right; with 0..13 over 650 px, x 6 lies 300 px in.
    return plot.left() + (x - m_first) / (m_last - m_first) * plot.width();
}

void BarChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, kGradientTop);
    background.setColorAt(1, kGradientBottom);
    painter.fillRect(rect(), background);

    QFont titleFont = AppFonts::SongTi(14);
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    painter.setFont(titleFont);
    painter.setPen(kTitleColor);
    const QRect titleRect(0, kMargin / 2, width(), titleMetrics.height());
    painter.drawText(titleRect, Qt::AlignCenter, m_title);

    painter.setFont(font());
    const QFontMetrics metrics(font());
    // markHeight pads the text by 4 px; markRoom is arrow, box and 2 px, the space valueAxis keeps
    // beyond the longest bar.
    const int markHeight = metrics.height() + 4;
    const double markRoom = kArrowLength + markHeight + 2;

    // The bottom labels go on two staggered rows when one row has no room for them.
    const QStringList labels = bottomLabels();
    int widestLabel = 0;
    for (const QString &label : labels)
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(label));

    const double top = titleRect.bottom() + kMargin;
    // The value axis is needed before the left edge, so it is chosen against a bottom that
    // reserves two label rows; the final bottom is never higher, so the marks keep their room.
    const double provisionalBottom = height() - kMargin - kWallSize - 2 * metrics.height();
    // With no bars the default axis has step 0, which skips the value labels and gridlines.
    const ValueAxis axis = m_bars.empty() ? ValueAxis{} : valueAxis(provisionalBottom - top, markRoom);
    QStringList valueLabels;
    int widestValue = 0;
    if (axis.step > 0) {
        // The half-step slack keeps floating-point drift from losing the top label; -50..150 by 50
        // gives five labels.
        for (double v = axis.low; v <= axis.high + axis.step / 2; v += axis.step) {
            valueLabels << ChartNumber::Grouped(std::fabs(v) < axis.step / 1e6 ? 0 : v);
            widestValue = std::max(widestValue, metrics.horizontalAdvance(valueLabels.last()));
        }
    }
    const double left = kMargin + widestValue + 6 + kWallSize;
    // Half the widest bottom label is kept free on the right, so the last label, centred on its
    // tick, stays inside.
    const double right = width() - kMargin - widestLabel / 2.0;
    const double unit = (right - left) / (m_last - m_first);
    // Example: a unit of 50 px and a widest label of 48 px need 52 px, so the labels alternate
    // over two rows.
    const int labelRows = widestLabel + 4 > unit ? 2 : 1;
    const double bottom = height() - kMargin / 2.0 - kWallSize - 4 - labelRows * metrics.height();
    const QRectF plot(QPointF(left, top), QPointF(right, bottom));
    const auto yToPixel = [&](double y) { return plot.bottom() - (y - axis.low) / (axis.high - axis.low) * plot.height(); };

    // Walls: silver on the left, olive underneath, and an unfilled back wall.
    painter.setPen(Qt::black);
    painter.setBrush(kLeftWall);
    painter.drawRect(QRectF(plot.left() - kWallSize, plot.top(), kWallSize, plot.height()));
    painter.setBrush(kBottomWall);
    painter.drawRect(QRectF(plot.left() - kWallSize, plot.bottom(), plot.width() + kWallSize, kWallSize));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    if (axis.step > 0) {
        QPen gridPen(kGridLine, 1, Qt::DotLine);
        for (int i = 0; i < valueLabels.size(); ++i) {
            const double y = yToPixel(axis.low + i * axis.step);
            painter.setPen(gridPen);
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            painter.setPen(Qt::black);
            const QRectF labelRect(kMargin, y - metrics.height() / 2.0, widestValue, metrics.height());
            painter.drawText(labelRect, Qt::AlignRight | Qt::AlignVCenter, valueLabels[i]);
        }
    }

    painter.setPen(Qt::black);
    const double labelTop = plot.bottom() + kWallSize + 3;
    for (int i = 0; i < labels.size(); ++i) {
        const double x = xToPixel(m_first + 1 + i, plot);
        const double rowTop = labelTop + (i % labelRows) * metrics.height();
        painter.drawLine(QPointF(x, plot.bottom() + kWallSize), QPointF(x, plot.bottom() + kWallSize + 2));
        painter.drawText(QRectF(x - unit, rowTop, 2 * unit, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         labels[i]);
    }

    if (m_bars.empty())
        return;
    // Example: a unit of 50 px gives round(7.5) = 8 px; never under 1 px.
    const double barWidth = std::max(1.0, std::round(kBarWidthShare * unit));
    const double zero = yToPixel(0); // the value axis always holds zero
    for (size_t i = 0; i < m_bars.size(); ++i) {
        const Bar &bar = m_bars[i];
        const double x = xToPixel(bar.x, plot);
        const double end = yToPixel(bar.y);
        painter.setPen(Qt::black);
        painter.setBrush(kBarColor);
        // min and max order the corners, so a bar below zero still forms a rectangle of positive
        // height.
        painter.drawRect(QRectF(QPointF(x - barWidth / 2, std::min(zero, end)), QPointF(x + barWidth / 2, std::max(zero, end))));

        // The mark hangs beyond the bar's end: above a profit, below a loss.
        const double direction = bar.y < 0 ? 1 : -1;
        const double arrowEnd = end + direction * kArrowLength;
        painter.drawLine(QPointF(x, end), QPointF(x, arrowEnd));
        const QString text = markText(int(i));
        const double boxWidth = metrics.horizontalAdvance(text) + 6;
        // Upward, the box sits above the arrow tip; downward, it hangs from it.
        const double boxTop = direction < 0 ? arrowEnd - markHeight : arrowEnd;
        const QRectF box(x - boxWidth / 2, boxTop, boxWidth, markHeight);
        painter.setBrush(kMarkBack);
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, text);
    }
}
