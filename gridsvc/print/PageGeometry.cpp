#include "gridsvc/print/PageGeometry.h"

#include "gridsvc/FixedPoint.h"

#include <algorithm>
#include <cmath>

namespace Rounding {
int Nearest(double value) { return int(FixedPoint::Nearest((long double)value).value()); }

int MulDiv(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        return 0;
    return int(FixedPoint::Nearest((long double)a * (long double)b / (long double)c).value());
}
} // namespace Rounding

namespace {
// A margin in dots: margin (ten-thousandths of the unit) × dpi / unit, rounded.
int marginDots(qint64 margin, int dpi, TMeasureUnits units)
{
    const long double unitsPerInch = units == TMeasureUnits::MM ? 2.54L : 1.0L;
    const long double dots = (long double)margin / FixedPoint::kOne * dpi / unitsPerInch;
    return int(FixedPoint::Nearest(std::clamp(dots, -1e9L, 1e9L)).value());
}

// Printer dots per screen pixel: a printer coarser than the screen gets a factor
// below one, so nothing is enlarged on it.
double scaleOf(int printerDpi, int screenDpi) { return screenDpi > 0 ? double(printerDpi) / screenDpi : 1.0; }
} // namespace

PageGeometry PageGeometry::Of(const PageDevice &device, int screenDpiX, int screenDpiY, const TPageParams &margins,
                              TMeasureUnits units, bool flatGrid)
{
    using Rounding::Nearest;
    PageGeometry g;
    g.scaleX = scaleOf(device.dpiX, screenDpiX);
    g.scaleY = scaleOf(device.dpiY, screenDpiY);
    g.hpad = Nearest(2 * g.scaleX);
    g.vpad = flatGrid ? Nearest(g.scaleY) : Nearest(2 * g.scaleY);
    g.tinset = flatGrid ? Nearest(g.scaleY / 2) : Nearest(g.scaleY);
    g.pen = int((qint64(device.dpiX) + device.dpiY) / 200);
    // Margins count from the paper's edge, the drawing origin is the corner of the
    // printable area; a margin inside the unprintable border is taken as the border.
    g.left = std::clamp(marginDots(margins.LeftMargin, device.dpiX, units) - device.offsetX, 0, device.pageWidth);
    g.top = std::clamp(marginDots(margins.TopMargin, device.dpiY, units) - device.offsetY, 0, device.pageHeight);
    g.right = std::clamp(device.pageWidth + device.offsetX - marginDots(margins.RightMargin, device.dpiX, units), 0,
                         device.pageWidth);
    g.bottom = std::clamp(device.pageHeight + device.offsetY - marginDots(margins.BottomMargin, device.dpiY, units),
                          0, device.pageHeight);
    return g;
}
