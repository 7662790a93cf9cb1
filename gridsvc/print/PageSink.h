// Where laid-out pages go: a printer, a PDF file, the preview, or a test. A run
// asks the sink for its sheet first, then hands it each page as soon as the
// page is final, and tells it how the run ended.
#pragma once
#include "gridsvc/print/PageDevice.h"

class PrintLayout;

enum class PrintOutcome {
    Complete,
    Stopped,  // the user (or the sink) stopped it
    Changed,  // the grid's rows changed under it
    Failed,   // refused before any page, or the sink could not take a page
};

class PageSink {
public:
    virtual ~PageSink() = default;
    // The sheet the pages are laid out for.
    virtual PageDevice device() const = 0;
    virtual void begin(PrintLayout &layout) { (void)layout; }
    // Page `index` (from 0) is final. Throws AppError when it cannot be taken.
    virtual void page(PrintLayout &layout, int index) = 0;
    virtual void end(PrintLayout *layout, PrintOutcome outcome) = 0;
    // Asked between slices of work: true stops the run.
    virtual bool stopRequested() const { return false; }
    // A sink that only shows the pages can take them anew after the rows change;
    // one that has already printed some cannot.
    virtual bool startsOverOnChange() const { return false; }
};
