/*
 * Draws the six toolbar pictures with QPainter paths and gradients in a 32 by 32 unit space. Make
 * renders each picture twice, at 1x and at 2x scale, and bundles the pixmaps into one icon. render
 * fixes the scale and calls draw, which picks one or two drawing routines. The new and delete
 * pictures share one sheet and differ only in their badge. The shared pen and brush helpers keep
 * the same outline and shading across all pictures.
 */
#include "app/ToolBarPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QtMath>

namespace ToolBarPictures {
namespace {
const QColor kOutline(52, 66, 84);
const QColor kRule(140, 170, 205);
const QColor kGreen(46, 157, 58);
const QColor kRed(210, 58, 42);
const QColor kBlue(42, 111, 201);

// Round caps and joins keep corners and line ends soft at this small size.
QPen outlinePen(qreal width = 1.2) { return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QBrush paperBrush(const QRectF &area)
{
    // The diagonal gradient runs from white at the top left to a pale blue grey at the bottom
    // right of the given area.
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(222, 230, 240));
    return gradient;
}

QBrush roundBrush(const QPointF &centre, qreal radius, const QColor &colour)
{
    // The highlight sits a third of the radius up and to the left of the centre, and the gradient
    // reaches 1.4 radii. For a radius of 7.5 it centres 2.5 units up-left and ends 10.5 out, so
    // the far edge never gets the full dark end.
    QRadialGradient gradient(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    gradient.setColorAt(0, colour.lighter(150));
    gradient.setColorAt(1, colour.darker(115));
    return gradient;
}

// A sheet of ruled paper with its top right corner folded over.
void drawSheet(QPainter &p)
{
    // Edges at .5 put a stroke's centre in the middle of a pixel, so the 1.2-wide outline stays
    // sharp.
    const QRectF area(5.5, 2.5, 19, 26);
    const qreal fold = 6;
    QPainterPath sheet;
    sheet.moveTo(area.topLeft());
    sheet.lineTo(area.right() - fold, area.top());
    sheet.lineTo(area.right(), area.top() + fold);
    sheet.lineTo(area.bottomRight());
    sheet.lineTo(area.bottomLeft());
    sheet.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(paperBrush(area));
    p.drawPath(sheet);
    // The fold triangle is drawn after the sheet so its darker fill covers the cut-off corner. It
    // keeps the outline pen.
    QPainterPath corner;
    corner.moveTo(area.right() - fold, area.top());
    corner.lineTo(area.right() - fold, area.top() + fold);
    corner.lineTo(area.right(), area.top() + fold);
    p.setBrush(QColor(200, 210, 224));
    p.drawPath(corner);
    p.setPen(QPen(kRule, 1.2));
    // Lines at 11.5 to 19.5 run to x 21. The lowest line stops at 15, just left of the badge,
    // whose edge is at x 16.
    for (qreal y : {11.5, 15.5, 19.5, 23.5})
        p.drawLine(QPointF(9, y), QPointF(y < 20 ? 21 : 15, y));
}

enum class Mark { Plus, Cross };

// A round badge in the lower right corner that says what happens to the sheet.
void drawBadge(QPainter &p, const QColor &colour, Mark mark)
{
    // Centre 23.5 with radius 7.5 spans 16 to 31, inside the 32-unit canvas. The badge is drawn
    // after the sheet and covers what it overlaps.
    const QPointF centre(23.5, 23.5);
    const qreal radius = 7.5;
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(roundBrush(centre, radius, colour));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    const qreal arm = 3.6;
    if (mark == Mark::Plus) {
        p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
        p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
    } else {
        // Scaling by 0.8 makes each diagonal arm 2.88 × √2 ≈ 4.07 long, close to the plus sign's
        // 3.6.
        const qreal d = arm * 0.8;
        p.drawLine(centre - QPointF(d, d), centre + QPointF(d, d));
        p.drawLine(centre + QPointF(-d, d), centre + QPointF(d, -d));
    }
}

// Drawing order sets the layering. The body covers the lower 2 units of the waiting paper (2.5 to
// 13.5 against a body top of 11.5), and the page in front covers the body's lower part.
void drawPrinter(QPainter &p)
{
    // paper waiting at the back
    const QRectF back(9.5, 2.5, 13, 11);
    p.setPen(outlinePen());
    p.setBrush(paperBrush(back));
    p.drawRect(back);
    // the body
    const QRectF body(2.5, 11.5, 27, 12);
    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0, QColor(196, 204, 214));
    metal.setColorAt(1, QColor(120, 132, 148));
    p.setBrush(metal);
    p.drawRoundedRect(body, 2.5, 2.5);
    // The status light has no outline, only the green fill.
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(25, 15.5), 1.6, 1.6);
    // the printed page coming out in front
    const QRectF page(7.5, 18.5, 17, 11);
    p.setPen(outlinePen());
    p.setBrush(paperBrush(page));
    p.drawRect(page);
    p.setPen(QPen(kRule, 1.2));
    p.drawLine(QPointF(10, 22.5), QPointF(22, 22.5));
    p.drawLine(QPointF(10, 26), QPointF(18, 26));
}

void drawExportSheet(QPainter &p)
{
    const QRectF sheet(2.5, 4.5, 20, 23);
    p.setPen(outlinePen());
    p.setBrush(paperBrush(sheet));
    p.drawRect(sheet);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    // The header band is inset by 0.6 on each side so the outline stays visible around it. It ends
    // at y 9.5, where the column lines begin.
    p.drawRect(QRectF(sheet.left() + 0.6, sheet.top() + 0.6, sheet.width() - 1.2, 4.4));
    p.setPen(QPen(kRule, 1));
    // Rows fall at 13.5, 18, 22.5 and 27. The next step, 31.5, passes the sheet's bottom at 27.5.
    for (qreal y = 13.5; y < sheet.bottom(); y += 4.5)
        p.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
    for (qreal x : {9.5, 15.5})
        p.drawLine(QPointF(x, sheet.top() + 5), QPointF(x, sheet.bottom()));
    // the arrow out of the sheet
    QPainterPath arrow;
    // The shaft runs from x 13 to 21 between y 16.5 and 23.5. The head widens to y 11.5 to 28.5,
    // with its tip at x 30, past the sheet's right edge at 22.5.
    arrow.moveTo(13, 16.5);
    arrow.lineTo(21, 16.5);
    arrow.lineTo(21, 11.5);
    arrow.lineTo(30, 20);
    arrow.lineTo(21, 28.5);
    arrow.lineTo(21, 23.5);
    arrow.lineTo(13, 23.5);
    arrow.closeSubpath();
    QLinearGradient fill(QPointF(0, 11.5), QPointF(0, 28.5));
    fill.setColorAt(0, kBlue.lighter(150));
    fill.setColorAt(1, kBlue.darker(110));
    p.setPen(QPen(kBlue.darker(150), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(arrow);
}

void drawGear(QPainter &p)
{
    const QPointF centre(16, 16);
    const int teeth = 8;
    const qreal outer = 14, inner = 10.5;
    QPainterPath gear;
    // Each tooth adds four points: inner radius, outer, outer, inner. With 8 teeth a step is 45°,
    // so a tooth's flat top spans 0.36 × 45 = 16.2°. Between teeth the path joins consecutive
    // inner points with a straight segment.
    for (int i = 0; i < teeth; ++i) {
        const qreal step = 2 * M_PI / teeth;
        const qreal a = i * step;
        // each tooth: a flat top between two flanks, then the root circle
        const qreal angles[] = {a - step * 0.30, a - step * 0.18, a + step * 0.18, a + step * 0.30};
        const qreal radii[] = {inner, outer, outer, inner};
        for (int k = 0; k < 4; ++k) {
            const QPointF point = centre + QPointF(radii[k] * qCos(angles[k]), radii[k] * qSin(angles[k]));
            // Only the very first point starts the path; every later point, across all teeth,
            // continues it.
            if (i == 0 && k == 0)
                gear.moveTo(point);
            else
                gear.lineTo(point);
        }
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 4.2, 4.2);
    // Subtracting the hole leaves a real gap that shows the transparent background, not a painted
    // disc.
    gear = gear.subtracted(hole);
    QLinearGradient metal(QPointF(0, 2), QPointF(0, 30));
    metal.setColorAt(0, QColor(150, 176, 210));
    metal.setColorAt(1, QColor(72, 98, 134));
    p.setPen(outlinePen());
    p.setBrush(metal);
    p.drawPath(gear);
    // A half-transparent white ring inside the teeth, with no fill, gives the face some relief.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 7.2, 7.2);
}

void drawSupport(QPainter &p)
{
    const QPointF centre(16, 16);
    // A radius of 13.5 about 16 leaves 2.5 units of margin on each side.
    const qreal radius = 13.5;
    p.setPen(QPen(kBlue.darker(150), 1.2));
    p.setBrush(roundBrush(centre, radius, kBlue));
    p.drawEllipse(centre, radius, radius);
    // the question mark as strokes, so it looks the same with any font
    QPainterPath mark;
    // The hook ends at y 19.5, and the dot at 24.2 sits below it with a visible gap.
    mark.moveTo(11.5, 12.5);
    mark.cubicTo(11.5, 6.5, 20.5, 6.5, 20.5, 12);
    mark.cubicTo(20.5, 15.5, 16, 15.5, 16, 19.5);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 24.2), 2.1, 2.1);
}

void draw(QPainter &p, Picture picture)
{
    switch (picture) {
    case Picture::NewSheet:
        drawSheet(p);
        drawBadge(p, kGreen, Mark::Plus);
        break;
    case Picture::DeleteSheet:
        drawSheet(p);
        drawBadge(p, kRed, Mark::Cross);
        break;
    case Picture::Printer: drawPrinter(p); break;
    case Picture::ExportSheet: drawExportSheet(p); break;
    case Picture::Settings: drawGear(p); break;
    case Picture::Support: drawSupport(p); break;
    }
}

QPixmap render(Picture picture, int scale)
{
    QPixmap pixmap(32 * scale, 32 * scale);
    // A new pixmap's contents are undefined, so it is cleared to transparent before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling the painter lets every drawing routine keep its 32-unit coordinates at either size.
    painter.scale(scale, scale);
    draw(painter, picture);
    painter.end();
    // Setting the ratio to the scale makes the 2x pixmap report the same 32-unit logical size as
    // the 1x one. The icon can then choose between them by screen density.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}
} // namespace

QIcon Make(Picture picture)
{
    QIcon icon;
    icon.addPixmap(render(picture, 1));
    icon.addPixmap(render(picture, 2));
    return icon;
}

} // namespace ToolBarPictures
