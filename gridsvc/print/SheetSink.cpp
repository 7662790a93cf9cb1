/*
 * Paints pages straight onto a paged device, either a PDF writer over a save file or a printer.
 * The painter begins on the first page, and each later page starts with newPage. Placement maps
 * the layout's dots onto the device's resolution and origin. A subclass's begin hands its device
 * and placement to open. end closes the painter and calls finish, which only commits the PDF when
 * the run completed and painted at least one page.
 */
#include "gridsvc/print/SheetSink.h"

#include "gridsvc/print/PrintLayout.h"
#include "platform/AppError.h"

#include <QPdfWriter>
#include <QPrinter>

namespace SheetSinks {
QPageLayout PageLayoutOf(const PageDevice &device)
{
    // Dots become points at 72 per inch. Example: 2480 dots at 300 dpi gives 595.2 points.
    const QSizeF points(device.fullWidth() * 72.0 / device.dpiX, device.fullHeight() * 72.0 / device.dpiY);
    // ExactMatch keeps the sheet's own size, and the zero margins make the whole sheet paintable.
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}
} // namespace SheetSinks

QTransform SheetSink::Placement(const PageDevice &sheet, int dpiX, int dpiY, QPoint origin)
{
    // The scale from the sheet's resolution to the device's, e.g. from 600 dpi to 300 dpi gives
    // 0.5. A missing resolution gives 1.
    const double sx = sheet.dpiX > 0 && dpiX > 0 ? double(dpiX) / sheet.dpiX : 1.0;
    const double sy = sheet.dpiY > 0 && dpiY > 0 ? double(dpiY) / sheet.dpiY : 1.0;
    QTransform placement;
    // The sheet's offsets are scaled into device dots, then the device's own origin is taken off.
    // Example: an offset of 100 at 0.5 with an origin of 40 gives 10.
    placement.translate(sheet.offsetX * sx - origin.x(), sheet.offsetY * sy - origin.y());
    placement.scale(sx, sy);
    return placement;
}

void SheetSink::open(QPagedPaintDevice &device, const QTransform &placement)
{
    m_device = &device;
    m_placement = placement;
}

void SheetSink::page(PrintLayout &layout, int index)
{
    // begin opens the first page itself, so only later pages need newPage.
    if (!m_painter.isActive()) {
        if (!m_device || !m_painter.begin(m_device))
            throw AppError(SheetSinks::kCannotPrint);
    } else if (!m_device->newPage()) {
        throw AppError(SheetSinks::kCannotPrint);
    }
    m_painter.save();
    // save and restore around each page stop the combined placement from piling up from page to
    // page.
    m_painter.setWorldTransform(m_placement, true);
    layout.paintPage(index, m_painter);
    m_painter.restore();
}

void SheetSink::end(PrintLayout *, PrintOutcome outcome)
{
    const bool painted = m_painter.isActive();
    if (painted)
        m_painter.end();
    // A run that painted no page counts as incomplete.
    finish(painted && outcome == PrintOutcome::Complete);
    // A later page without a new open throws kCannotPrint.
    m_device = nullptr;
}

PdfSink::PdfSink(QString path, PageDevice device) : m_path(std::move(path)), m_device(device) {}

PdfSink::~PdfSink() = default;

void PdfSink::begin(PrintLayout &)
{
    // QSaveFile writes aside and replaces the named file only on commit.
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly))
        throw AppError(SheetSinks::kCannotWrite.arg(m_path));
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(m_device.dpiX);
    m_writer->setPageLayout(SheetSinks::PageLayoutOf(m_device));
    m_writer->setCreator(QStringLiteral("Tallywick"));
    m_writer->setTitle(SheetSinks::kJobTitle);
    // Writer and sheet share one resolution, so the placement is only the sheet's offset.
    open(*m_writer, Placement(m_device, m_device.dpiX, m_device.dpiY, QPoint(0, 0)));
}

void PdfSink::finish(bool complete)
{
    m_writer.reset(); // flushes the file's last parts
    // There is no file when begin never ran or finish has already run.
    if (!m_file)
        return;
    if (complete) {
        if (!m_file->commit())
            throw AppError(SheetSinks::kCannotWrite.arg(m_path));
    } else {
        m_file->cancelWriting();
    }
    m_file.reset();
}

PrinterSink::PrinterSink(QPrinter &printer) : m_printer(printer) {}

PageDevice PrinterSink::device() const { return PageDevice::Of(m_printer); }

void PrinterSink::begin(PrintLayout &layout)
{
    const PageDevice &device = layout.device();
    m_printer.setDocName(SheetSinks::kJobTitle);
    // A native printer paints within its printable area at its own resolution. Its offsets are
    // passed as the origin, so the layout lands where the sheet put it on the paper.
    if (device.printerInstalled && m_printer.outputFormat() == QPrinter::NativeFormat) {
        // The pages may have been laid out for another printer of the same paper
        // (the preview's): they are painted at this one's resolution.
        m_printer.setFullPage(false);
        const PageDevice own = PageDevice::Of(m_printer);
        open(m_printer, Placement(device, own.dpiX, own.dpiY, QPoint(own.offsetX, own.offsetY)));
        return;
    }
    // Otherwise the printer takes the sheet's resolution and paper and paints the full page.
    m_printer.setResolution(device.dpiX);
    m_printer.setFullPage(true);
    m_printer.setPageLayout(SheetSinks::PageLayoutOf(device));
    open(m_printer, Placement(device, device.dpiX, device.dpiY, QPoint(0, 0)));
}
