// The printed widths of a grid's columns and how the grid meets the page width:
// narrowed, scaled down as a whole, or split into bands of columns that each get
// their own pages.
#pragma once
#include "gridsvc/print/PageGeometry.h"

#include <vector>

struct PrintedWidths {
    std::vector<int> widths;          // in layout units
    std::vector<int> effectiveWidths; // at most the body's width
    std::vector<int> bandEnds;        // index of each band's last column
    // While scaled, layout units are dots × gridWidth / pageWidth; the body below
    // is then in those units.
    bool scaled = false;
    int gridWidth = 0; // G: pen + the widths
    int pageWidth = 0; // W: the body's width in dots
    int left = 0, top = 0, right = 0, bottom = 0;

    // Layout units to dots (1 unless scaled).
    double factor() const { return scaled && gridWidth > 0 ? double(pageWidth) / gridWidth : 1.0; }
    int bandCount() const { return int(bandEnds.size()); }
    int bandStart(int band) const { return band == 0 ? 0 : bandEnds[size_t(band) - 1] + 1; }

    // Screen widths are in pixels; optimal widths (when not empty) replace them
    // and are already in dots. Needs at least one column.
    static PrintedWidths Of(const std::vector<int> &screenWidths, const std::vector<int> &optimalWidths,
                        const PageGeometry &geometry, PrintOptions options);
};
