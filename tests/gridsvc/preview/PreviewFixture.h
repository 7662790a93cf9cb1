// The ledger's print-out in the preview window, for the preview's tests: the
// listed ledger, the main window's print component and one preview window.
#pragma once
#include "tests/gridsvc/print/PrintedLedger.h"

#include "gridsvc/preview/PreviewToolBar.h"
#include "gridsvc/preview/TPreviewBox.h"
#include "gridsvc/preview/TPreviewForm.h"
#include "gridsvc/preview/TPrinterPreview.h"

#include <memory>

class PreviewFixture : public PrintedLedger {
protected:
    PreviewFixture();
    ~PreviewFixture() override;

    // Lays the ledger out into the preview; the window opens with the first page.
    void preview();
    // Waits until no layout (and no printing) is going on.
    void waitUntilDone();
    void waitForFirstPage();
    // The layout of the pages shown.
    PrintLayout &layout() const;

    TPreviewBox &box() const { return *form->PreviewBox1; }
    PreviewToolBar &tools() const { return *form->ToolBar1; }
    QString status() const;

    std::unique_ptr<TPreviewForm> form;
};
