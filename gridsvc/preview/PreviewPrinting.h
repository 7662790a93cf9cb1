// Printing a range of the preview's pages, a slice at a time from the event
// loop. The pages shown are painted for the chosen printer's own resolution;
// they are laid out anew first when they no longer match the ledger, or when
// the printer has another paper or orientation than they were laid out for.
#pragma once
#include "gridsvc/print/PageSink.h"

#include <QObject>
#include <memory>

class PrintRun;
class QPrinter;
class TPrintDBGrid;

// Hands on only the pages of a range, and ends the run once the last is done.
class PageRangeSink : public PageSink {
public:
    // `first` and `last` count from 0, both included.
    PageRangeSink(std::shared_ptr<PageSink> inner, int first, int last);
    PageDevice device() const override { return m_inner->device(); }
    void begin(PrintLayout &layout) override { m_inner->begin(layout); }
    void page(PrintLayout &layout, int index) override;
    void end(PrintLayout *layout, PrintOutcome outcome) override;
    bool stopRequested() const override { return m_stopped || m_rangeDone || m_inner->stopRequested(); }
    void stop() { m_stopped = true; }

private:
    std::shared_ptr<PageSink> m_inner;
    int m_first, m_last;
    bool m_rangeDone = false;
    bool m_stopped = false;
};

class PreviewPrinting : public QObject {
    Q_OBJECT
public:
    // Prints pages `fromPage` to `toPage` (from 1) of `shown` on the printer; the
    // print component lays the grid out anew when that is needed.
    PreviewPrinting(std::unique_ptr<QPrinter> printer, std::shared_ptr<PrintLayout> shown, TPrintDBGrid &print,
                    int fromPage, int toPage, QObject *parent = nullptr);
    ~PreviewPrinting() override;

    bool isRunning() const;
    // Ends the job after the page being painted; a PDF file is then not written.
    void stop();
    // Whether the shown pages are printed as they are, without a new layout.
    bool printsShownPages() const { return m_printsShown; }

    // Whether pages laid out for `sheet` fit the printer's paper as they are (a
    // PDF file always takes the layout's own sheet).
    static bool SameSheet(const PageDevice &sheet, const QPrinter &printer);

signals:
    void finished();

private:
    std::unique_ptr<QPrinter> m_printer;
    std::shared_ptr<PageRangeSink> m_sink;
    std::unique_ptr<PrintRun> m_run;
    bool m_printsShown = false;
};
