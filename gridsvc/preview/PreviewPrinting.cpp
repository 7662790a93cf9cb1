/*
 * Prints a page range from the preview. PageRangeSink wraps a PrinterSink, passes on only the
 * pages in the range and asks the run to stop after the last one. PreviewPrinting either reprints
 * the shown layout or lays the grid out again, then starts a PrintRun and reports its outcome. The
 * sink is shared with the run, so stop() reaches a job in progress.
 */
#include "gridsvc/preview/PreviewPrinting.h"

#include "gridsvc/print/DBGridPrintSource.h"
#include "gridsvc/print/PrintRun.h"
#include "gridsvc/print/SheetSink.h"
#include "gridsvc/print/TPrintDBGrid.h"
#include "platform/MessageBoxes.h"

#include <QPrinter>

PageRangeSink::PageRangeSink(std::shared_ptr<PageSink> inner, int first, int last)
    : m_inner(std::move(inner)), m_first(first), m_last(last)
{
}

void PageRangeSink::page(PrintLayout &layout, int index)
{
    // Pages before the range are received but not passed on.
    if (index >= m_first && index <= m_last)
        m_inner->page(layout, index);
    if (index >= m_last)
        m_rangeDone = true;
}

void PageRangeSink::end(PrintLayout *layout, PrintOutcome outcome)
{
    // The run was ended because the range was through: the job is complete.
    const bool through = m_rangeDone && !m_stopped && outcome == PrintOutcome::Stopped;
    m_inner->end(layout, through ? PrintOutcome::Complete : outcome);
}

bool PreviewPrinting::SameSheet(const PageDevice &sheet, const QPrinter &printer)
{
    // PDF or other non-native output, or a sheet without a resolution, never forces a new layout.
    if (printer.outputFormat() != QPrinter::NativeFormat || sheet.dpiX <= 0 || sheet.dpiY <= 0)
        return true;
    constexpr double kTolerance = 0.5; // millimetres
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Device pixels to millimetres: 4961 px at 600 dpi gives 4961 * 25.4 / 600 ≈ 210 mm.
    const double width = sheet.fullWidth() * 25.4 / sheet.dpiX;
    const double height = sheet.fullHeight() * 25.4 / sheet.dpiY;
    return std::abs(paper.width() - width) <= kTolerance && std::abs(paper.height() - height) <= kTolerance;
}

PreviewPrinting::PreviewPrinting(std::unique_ptr<QPrinter> printer, std::shared_ptr<PrintLayout> shown,
                                 TPrintDBGrid &print, int fromPage, int toPage, QObject *parent)
    : QObject(parent), m_printer(std::move(printer))
{
    // Pages from 1 become indexes from 0, so pages 2 to 3 are indexes 1 to 2.
    m_sink = std::make_shared<PageRangeSink>(std::make_shared<PrinterSink>(*m_printer), fromPage - 1, toPage - 1);
    m_printsShown = shown && shown->isCurrent() && SameSheet(shown->device(), *m_printer);
    if (m_printsShown)
        m_run = std::make_unique<PrintRun>(shown, m_sink);
    else if (print.dbGrid())
        m_run = std::make_unique<PrintRun>(std::make_shared<DBGridPrintSource>(*print.dbGrid()), print.job(), m_sink);
    // With neither reusable pages nor a grid, no run starts and finished is never emitted.
    if (!m_run)
        return;
    connect(m_run.get(), &PrintRun::finished, this, [this](PrintOutcome outcome, const QString &message) {
        if (outcome == PrintOutcome::Failed && !message.isEmpty())
            MessageBoxes::ShowWarning(message);
        else if (outcome == PrintOutcome::Changed)
            MessageBoxes::ShowWarning(PrintMessages::kLedgerChanged);
        emit finished();
    });
    m_run->start();
}

PreviewPrinting::~PreviewPrinting() = default;

bool PreviewPrinting::isRunning() const { return m_run && m_run->isRunning(); }

void PreviewPrinting::stop() { m_sink->stop(); }
