// The preview printer: the page sink that the print-out is laid out into for the
// preview. It keeps the layout whose pages are shown, counts the pages as they
// are finished, and says when the preview window should open and when anything
// it shows has changed.
#pragma once
#include "gridsvc/print/PageSink.h"

#include <QObject>
#include <memory>

class QPrinter;

class TPrinterPreview : public QObject, public PageSink {
    Q_OBJECT
public:
    TPrinterPreview();
    ~TPrinterPreview() override;

    // The printer the pages are laid out for: the system's default one, or, with
    // none installed, the sheet of a 600-dpi printer.
    QPrinter &printer() const { return *m_printer; }

    // A run is about to start: the preview counts as rendering from now on; with
    // `openWindow` (the user asked for it) the window opens with its first page.
    void expectRun(bool openWindow);
    // The run that was expected, or the new one after a change of the rows, does
    // not happen.
    void runRefused();
    // Stops the rendering at its next slice; the pages done so far stay.
    void Abort();

    bool rendering() const { return m_rendering; }
    int pageCount() const { return m_pageCount; }
    // The layout of the pages shown; null before the first run.
    const std::shared_ptr<PrintLayout> &layout() const { return m_layout; }

    // PageSink
    PageDevice device() const override;
    void begin(PrintLayout &layout) override;
    void page(PrintLayout &layout, int index) override;
    void end(PrintLayout *layout, PrintOutcome outcome) override;
    bool stopRequested() const override { return m_aborted; }
    bool startsOverOnChange() const override { return true; }

signals:
    // The first page of a run the user asked for is ready.
    void OnOpenPreviewer();
    // Pages, their count or the rendering state changed.
    void OnPrinterPreviewChanged();

private:
    std::unique_ptr<QPrinter> m_printer;
    std::shared_ptr<PrintLayout> m_layout;
    int m_pageCount = 0;
    bool m_rendering = false;
    bool m_aborted = false;
    bool m_openPending = false;
};
