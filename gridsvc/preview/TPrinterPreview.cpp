#include "gridsvc/preview/TPrinterPreview.h"

#include "gridsvc/print/PrintLayout.h"

#include <QPrinter>

TPrinterPreview::TPrinterPreview() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

TPrinterPreview::~TPrinterPreview() = default;

PageDevice TPrinterPreview::device() const { return PageDevice::Of(*m_printer); }

void TPrinterPreview::expectRun(bool openWindow)
{
    m_rendering = true;
    m_aborted = false;
    m_openPending = m_openPending || openWindow;
    emit OnPrinterPreviewChanged();
}

void TPrinterPreview::runRefused()
{
    m_rendering = false;
    m_openPending = false;
    emit OnPrinterPreviewChanged();
}

void TPrinterPreview::Abort() { m_aborted = true; }

void TPrinterPreview::begin(PrintLayout &layout)
{
    m_layout = layout.shared_from_this();
    m_pageCount = 0;
    m_rendering = true;
    emit OnPrinterPreviewChanged();
}

void TPrinterPreview::page(PrintLayout &, int index)
{
    m_pageCount = index + 1;
    // Once per run the user asked for, not for every page that follows.
    if (m_openPending) {
        m_openPending = false;
        emit OnOpenPreviewer();
    }
    emit OnPrinterPreviewChanged();
}

void TPrinterPreview::end(PrintLayout *, PrintOutcome outcome)
{
    m_aborted = false;
    // After a change of the rows the pages are laid out anew straight away: the
    // preview goes on rendering, and a window still waiting for its first page
    // goes on waiting for it.
    if (outcome != PrintOutcome::Changed) {
        m_rendering = false;
        m_openPending = false;
    }
    emit OnPrinterPreviewChanged();
}
