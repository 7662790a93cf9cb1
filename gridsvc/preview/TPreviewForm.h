// The print preview window: the toolbar, the page view under a splitter, and the
// status bar with the page number. Created on first use and kept; it is shown
// maximised, not modal, as soon as the first page of a print-out is ready, and
// lets the user leaf, zoom, stop the layout, change the settings and print.
#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

class PreviewPrinting;
class PreviewToolBar;
class QLabel;
class QSplitter;
class QStatusBar;
class TfPrnDBGridSetupDialog;
class TPreviewBox;
class TPrintDBGrid;

class TPreviewForm : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewForm(QWidget *parent = nullptr);
    ~TPreviewForm() override;

    PreviewToolBar *ToolBar1;
    QSplitter *Splitter1;       // under the toolbar: dragging it changes the toolbar's look
    TPreviewBox *PreviewBox1;
    QStatusBar *StatusBar1;
    QLabel *PageStatus;         // 第 n 页 共 m 页

    // Lays the component's grid out into the preview; the window comes up with
    // the first page. Without a grid to print nothing happens.
    void Preview(TPrintDBGrid &print);
    // Rendering or printing is going on.
    bool busy() const;
    // The settings dialog, once it has been used.
    TfPrnDBGridSetupDialog *setupDialog() const { return m_setupDialog; }

    void tbtPrintClick();             // print a range of the pages
    void tbtPrinterSetupDialogClick(); // the settings dialog, then the pages anew
    void tbtPrevPageClick();
    void tbtNextPageClick();
    void tbStopClick();
    void tbCloseClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnOpenPreviewer();
    void OnPrinterPreviewChanged();
    void escape();
    // The pages shown no longer match the ledger: they are laid out again.
    void layOutAgain();
    void printingEnded();
    void printRunEnded();

    QPointer<TPrintDBGrid> m_print;
    TfPrnDBGridSetupDialog *m_setupDialog = nullptr;
    std::unique_ptr<PreviewPrinting> m_printing;
    bool m_closeRequested = false;
    bool m_layOutAgainQueued = false;
};
