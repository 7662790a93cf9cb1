/*
 * Decides the printed width of each column and how the columns split into bands across pages. Of
 * starts from the optimal widths, or from each screen width plus one pixel in dots, and can narrow
 * them to the page width. When fitting by scaling, it enlarges the body coordinates by grid width
 * over page width so the whole grid fits in one band. Otherwise bandsOf splits the columns into
 * bands that each fit between left and right.
 */
#include "gridsvc/print/PrintedWidths.h"

#include <algorithm>
#include <numeric>

namespace {
qint64 sumOf(const std::vector<int> &widths) { return std::accumulate(widths.begin(), widths.end(), qint64(0)); }

// Every width shrunk in proportion so that they add up to no more than
// `available`; no column gets narrower than its two text margins.
void narrow(std::vector<int> &widths, int available, int narrowest)
{
    const qint64 total = sumOf(widths);
    // Widths that already fit, or that add up to nothing, stay as they are.
    if (total <= available || total <= 0)
        return;
    for (int &width : widths)
        width = std::max(narrowest, Rounding::MulDiv(width, available, total));
    const qint64 excess = sumOf(widths) - available;
    if (excess > 0)
        widths.back() = int(std::max<qint64>(narrowest, widths.back() - excess));
}

// Returns the index of the last column in each band. x starts at left plus the pen, and a column
// that passes right opens a new band unless it is first in its band. Example: left 0, right 1000,
// pen 1, widths 400 each: x reaches 1201 at the third column, so the bands end at 1 and 2.
std::vector<int> bandsOf(const std::vector<int> &effective, int left, int right, int pen)
{
    std::vector<int> ends;
    qint64 x = qint64(left) + pen;
    int bandStart = 0;
    for (int i = 0; i < int(effective.size()); ++i) {
        x += effective[size_t(i)];
        if (x > right && i > bandStart) {
            ends.push_back(i - 1);
            bandStart = i;
            x = qint64(left) + effective[size_t(i)] + pen;
        }
    }
    ends.push_back(int(effective.size()) - 1);
    return ends;
}
} // namespace

PrintedWidths PrintedWidths::Of(const std::vector<int> &screenWidths, const std::vector<int> &optimalWidths,
                        const PageGeometry &g, PrintOptions options)
{
    PrintedWidths fit;
    fit.left = g.left;
    fit.top = g.top;
    fit.right = g.right;
    fit.bottom = g.bottom;
    if (!optimalWidths.empty()) {
        fit.widths = optimalWidths;
    } else {
        for (int pixels : screenWidths)
            fit.widths.push_back(g.dotsX(pixels + 1));
    }
    const bool fitToPage = options.has(TPrintDBGridOption::pghFitGridToPageWidth);
    if (fitToPage && options.has(TPrintDBGridOption::pghFitingByColWidths))
        narrow(fit.widths, g.width() - g.pen, 2 * g.hpad);

    fit.gridWidth = int(std::min<qint64>(g.pen + sumOf(fit.widths), INT_MAX));
    fit.pageWidth = g.width();
    if (fitToPage && fit.pageWidth > 0 && fit.pageWidth < fit.gridWidth) {
        // Everything is drawn scaled by W / G, so the body grows by G / W.
        fit.scaled = true;
        // Example: page width 1000 and grid width 1500 move a left edge of 100 to 150.
        fit.left = Rounding::MulDiv(g.left, fit.gridWidth, fit.pageWidth);
        fit.top = Rounding::MulDiv(g.top, fit.gridWidth, fit.pageWidth);
        fit.right = Rounding::MulDiv(g.right, fit.gridWidth, fit.pageWidth);
        fit.bottom = Rounding::MulDiv(g.bottom, fit.gridWidth, fit.pageWidth);
    }
    const int bodyWidth = std::max(0, fit.right - fit.left);
    for (int width : fit.widths)
        fit.effectiveWidths.push_back(std::clamp(width, 0, bodyWidth));
    // A scaled grid is one band; with no columns the single band end is -1.
    if (fit.scaled || fit.widths.empty())
        fit.bandEnds = {int(fit.widths.size()) - 1};
    else
        fit.bandEnds = bandsOf(fit.effectiveWidths, fit.left, fit.right, g.pen);
    return fit;
}
