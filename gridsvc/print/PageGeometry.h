// The measures of a printed page that follow from the device and the margins:
// how much larger a printer dot is than a screen pixel, the text margins, the
// line width and the body rectangle the grid is laid out in.
#pragma once
#include "gridsvc/print/PageDevice.h"
#include "gridsvc/print/PrintSettings.h"

#include <QRect>

namespace Rounding {
// To the nearest integer, halves to the even neighbour.
int Nearest(double value);
// a × b / c rounded to the nearest, in 64 bits; 0 when c is 0.
int MulDiv(qint64 a, qint64 b, qint64 c);
} // namespace Rounding

struct PageGeometry {
    double scaleX = 1;  // printer dots per screen pixel
    double scaleY = 1;
    int hpad = 0;       // text margin left and right of a cell
    int vpad = 0;       // text margin above and below a cell
    int tinset = 0;     // title text inset
    int pen = 0;        // line width
    // Where the margins put the body, in dots from the printable area's corner;
    // never outside the printable area.
    int left = 0, top = 0, right = 0, bottom = 0;

    // Screen pixels as printer dots across and down.
    int dotsX(double pixels) const { return Rounding::Nearest(pixels * scaleX); }
    int dotsY(double pixels) const { return Rounding::Nearest(pixels * scaleY); }
    int width() const { return right - left; }
    int height() const { return bottom - top; }

    // A flat grid (no 3D title buttons) has the smaller vertical margins.
    static PageGeometry Of(const PageDevice &device, int screenDpiX, int screenDpiY, const TPageParams &margins,
                           TMeasureUnits units, bool flatGrid = true);
};
