/*
 * Turns a Qt printer into the page measures a print-out is laid out for, and falls back to fixed
 * defaults when there is no real printer to print on.
 */
#include "gridsvc/print/PageDevice.h"

#include <QPrinter>
#include <QPrinterInfo>

bool PageDevice::AnyPrinterInstalled() { return !QPrinterInfo::availablePrinters().isEmpty(); }

PageDevice PageDevice::Of(const QPrinter &printer)
{
    // File output, such as PDF, and a machine with no printer both get the defaults.
    if (printer.outputFormat() != QPrinter::NativeFormat || !AnyPrinterInstalled())
        return NoPrinter();
    const int dpi = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRect paper = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    PageDevice device;
    device.dpiX = device.dpiY = dpi;
    device.pageWidth = printable.width();
    device.pageHeight = printable.height();
    // The printable area is taken as centred on the paper; for example, paper 5100 dots wide with
    // 4800 printable gives an offset of 150.
    device.offsetX = std::max(0, (paper.width() - printable.width()) / 2);
    device.offsetY = std::max(0, (paper.height() - printable.height()) / 2);
    device.paperMillimetres = layout.fullRect(QPageLayout::Millimeter).size();
    device.printerInstalled = true;
    return device;
}
