/*
 * Draws the toolbar pictures with QPainter on a transparent 32 x 32 pixmap instead of loading
 * files. Make picks one drawing routine per Picture value, or two for the printer setup picture.
 * All routines share the colours and ink pen defined here, and their coordinates are pixels of
 * that pixmap.
 */
#include "gridsvc/preview/PreviewPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace PreviewPictures {
namespace {
const QColor kInk(52, 66, 84);
const QColor kPaper(250, 250, 246);
const QColor kBlue(42, 111, 201);
const QColor kRed(205, 50, 40);
const QColor kGrey(150, 158, 170);

QPen ink(qreal width = 1.4) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void printer(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(kPaper);
    // The .5 offsets put the outlines on pixel centres.
    p.drawRect(QRectF(9.5, 3.5, 13, 10));                 // paper going in
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(3.5, 12.5, 25, 11), 2, 2);  // body
    p.setBrush(kPaper);
    // Drawn after the body, so this sheet covers the body's lower part.
    p.drawRect(QRectF(8.5, 20.5, 15, 8));                 // paper coming out
    p.setPen(QPen(kBlue, 1.2));
    for (qreal y : {23.5, 26.0})
        p.drawLine(QPointF(11, y), QPointF(21, y));
}

void gear(QPainter &p, QPointF centre, qreal radius)
{
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(i * 45);
        // Each tooth is a 3.2 x 4 rectangle spanning radius - 2 to radius + 2 from the centre, so
        // it half overlaps the disc, turned by i * 45 degrees for eight teeth.
        teeth.addPolygon(turn.map(QPolygonF(QRectF(-1.6, -radius - 2, 3.2, 4))));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(teeth);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::white);
    // For the radius 5 gear of the printer setup picture, the hole has radius 2.
    p.drawEllipse(centre, radius / 2.5, radius / 2.5);
}

void magnifier(QPainter &p)
{
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first, so the lens drawn over it hides its inner end.
    p.drawLine(QPointF(19, 19), QPointF(27, 27));
    p.setPen(ink(2.2));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(QPen(kBlue, 2));
    p.drawLine(QPointF(9, 13), QPointF(17, 13));
    p.drawLine(QPointF(13, 9), QPointF(13, 17));
}

void arrow(QPainter &p, bool right)
{
    QPolygonF shape{{4, 16}, {15, 5}, {15, 11}, {27, 11}, {27, 21}, {15, 21}, {15, 27}};
    // The matrix maps x to 32 - x, so the tip at (4, 16) moves to (28, 16) and the arrow points
    // right.
    if (right)
        shape = QTransform(-1, 0, 0, 1, 32, 0).map(shape);
    p.setPen(ink(1.2));
    p.setBrush(kBlue);
    p.drawPolygon(shape);
}

void stop(QPainter &p)
{
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        // Starting at 22.5 degrees gives a flat top edge; the corners lie 12.5 px from (16, 16).
        turn.rotate(22.5 + i * 45);
        octagon << QPointF(16, 16) + turn.map(QPointF(0, -12.5));
    }
    p.setPen(QPen(kRed.darker(140), 1.2));
    p.setBrush(kRed);
    p.drawPolygon(octagon);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(10, 16), QPointF(22, 16));
}

void door(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(kGrey);
    p.drawRect(QRectF(7.5, 3.5, 15, 25));
    p.setBrush(QColor(180, 120, 70));
    p.drawPolygon(QPolygonF{{7.5, 3.5}, {17.5, 6.5}, {17.5, 30.5}, {7.5, 28.5}});
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(QPointF(15, 17));
    p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 16), QPointF(29, 16));
    p.drawLine(QPointF(26, 12.5), QPointF(29, 16));
    p.drawLine(QPointF(26, 19.5), QPointF(29, 16));
}
} // namespace

QIcon Make(Picture picture)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case Picture::Print: printer(p); break;
    case Picture::PrinterSetup:
        printer(p);
        gear(p, QPointF(24, 8), 5);
        break;
    case Picture::Scale: magnifier(p); break;
    case Picture::PreviousPage: arrow(p, false); break;
    case Picture::NextPage: arrow(p, true); break;
    case Picture::Stop: stop(p); break;
    case Picture::Close: door(p); break;
    }
    // The painter must finish before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}
} // namespace PreviewPictures
