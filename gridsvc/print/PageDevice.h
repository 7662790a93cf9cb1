// The sheet a print-out is laid out for: the device's resolution, its printable
// area and where that area sits on the paper.
#pragma once
#include <QSizeF>

class QPrinter;

struct PageDevice {
    int dpiX = 600;
    int dpiY = 600;
    int pageWidth = 4676;  // printable area, in dots
    int pageHeight = 6744;
    int offsetX = 130;     // from the paper's edge to the printable area, in dots
    int offsetY = 150;
    QSizeF paperMillimetres{198, 285};
    bool printerInstalled = false;

    int fullWidth() const { return pageWidth + 2 * offsetX; }
    int fullHeight() const { return pageHeight + 2 * offsetY; }
    bool operator==(const PageDevice &) const = default;

    // The values used when the machine has no printer.
    static PageDevice NoPrinter() { return {}; }
    // The printer's own values; a printer that only writes files (as Qt makes of
    // the default printer when none is installed) gets the no-printer values.
    static PageDevice Of(const QPrinter &printer);
    static bool AnyPrinterInstalled();
};
