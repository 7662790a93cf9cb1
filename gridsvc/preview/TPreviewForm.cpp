/*
 * The preview window: a vertical splitter with the toolbar in its upper pane and TPreviewBox
 * below, and a status bar showing the page text. Preview hands a TPrintDBGrid run to the box's
 * printer. busy, meaning the preview is rendering or a print job is running, gates the buttons,
 * closing and Escape. OnPrinterPreviewChanged refreshes button states and the page text, and
 * carries out a close that was put off while busy. Printing goes through PrintPagesDialog into a
 * PreviewPrinting job held in m_printing and released when it finishes.
 */
#include "gridsvc/preview/TPreviewForm.h"

#include "gridsvc/preview/PreviewPrinting.h"
#include "gridsvc/preview/PreviewToolBar.h"
#include "gridsvc/preview/PrintPagesDialog.h"
#include "gridsvc/preview/RepeatButton.h"
#include "gridsvc/preview/TDrawPanel.h"
#include "gridsvc/preview/TfPrnDBGridSetupDialog.h"
#include "gridsvc/preview/TPreviewBox.h"
#include "gridsvc/preview/TPrinterPreview.h"
#include "gridsvc/print/PrintLayout.h"
#include "gridsvc/print/SheetSink.h"
#include "gridsvc/print/TPrintDBGrid.h"
#include "platform/AppFonts.h"
#include "platform/ErrorReport.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TPreviewForm::TPreviewForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("预览 - ") + SheetSinks::kJobTitle);
    setFont(AppFonts::SongTi(12));

    ToolBar1 = new PreviewToolBar(this);
    PreviewBox1 = new TPreviewBox(this);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // No pane can be collapsed; the minimum heights hold.
    Splitter1->setChildrenCollapsible(false);
    // The toolbar sits in a pane that can be dragged lower than the toolbar
    // itself: low enough for the captions alone.
    auto *pane = new QWidget(Splitter1);
    pane->setObjectName(QStringLiteral("ToolBarPane"));
    pane->setMinimumHeight(16);
    auto *paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(ToolBar1, 0, Qt::AlignTop);
    Splitter1->addWidget(pane);
    Splitter1->addWidget(PreviewBox1);
    Splitter1->setStretchFactor(1, 1);
    // Handle 1 lies between the toolbar pane and the preview box; its release is caught in
    // eventFilter.
    Splitter1->handle(1)->installEventFilter(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    PageStatus = new QLabel(StatusBar1);
    PageStatus->setObjectName(QStringLiteral("PageStatus"));
    StatusBar1->addWidget(PageStatus, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(StatusBar1);
    // The large second size only makes the preview box take whatever height is left.
    Splitter1->setSizes({ToolBar1->sizeHint().height(), 10000});

    using ErrorReport::Guarded;
    // The two handlers that open dialogs and start jobs are wrapped by ErrorReport::Guarded; the
    // others are connected directly.
    connect(ToolBar1->tbtPrint, &QToolButton::clicked, this, Guarded(this, &TPreviewForm::tbtPrintClick));
    connect(ToolBar1->tbtPrinterSetupDialog, &QToolButton::clicked, this,
            Guarded(this, &TPreviewForm::tbtPrinterSetupDialogClick));
    // stepped comes once per click and again for each repetition while the button is held.
    connect(ToolBar1->tbtPrevPage, &RepeatButton::stepped, this, &TPreviewForm::tbtPrevPageClick);
    connect(ToolBar1->tbtNextPage, &RepeatButton::stepped, this, &TPreviewForm::tbtNextPageClick);
    connect(ToolBar1->tbStop, &QToolButton::clicked, this, &TPreviewForm::tbStopClick);
    connect(ToolBar1->tbClose, &QToolButton::clicked, this, &TPreviewForm::tbCloseClick);
    // The mode index goes straight to SetZoomMode, which ignores out-of-range values.
    connect(ToolBar1, &PreviewToolBar::zoomChosen, PreviewBox1, &TPreviewBox::SetZoomMode);
    connect(Splitter1, &QSplitter::splitterMoved, ToolBar1, &PreviewToolBar::followHeight);
    connect(PreviewBox1, &TPreviewBox::OnPrinterPreviewChanged, this, &TPreviewForm::OnPrinterPreviewChanged);
    connect(PreviewBox1, &TPreviewBox::OnOpenPreviewer, this, &TPreviewForm::OnOpenPreviewer);
    connect(PreviewBox1, &TPreviewBox::layoutOutdated, this, &TPreviewForm::layOutAgain);
    // The window sees Escape before any of its controls.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &TPreviewForm::escape);
    PreviewBox1->setFocus();
    // Sets up the buttons and the page text before any run: no pages, so printing and paging are
    // disabled.
    OnPrinterPreviewChanged();
}

TPreviewForm::~TPreviewForm() = default;

bool TPreviewForm::busy() const
{
    // Either the preview is laying out pages or a print job from tbtPrintClick is still running.
    return PreviewBox1->printer().rendering() || (m_printing && m_printing->isRunning());
}

void TPreviewForm::Preview(TPrintDBGrid &print)
{
    m_print = &print;
    // UniqueConnection, because Preview is called again after the setup dialog and must not
    // connect twice.
    connect(&print, &TPrintDBGrid::OnAfterPrint, this, &TPreviewForm::printRunEnded, Qt::UniqueConnection);
    // The new run is shown from page 1.
    PreviewBox1->SetCurrentPage(1);
    // A run still going ends first: the new one is expected only after that.
    if (print.PrintTo(PreviewBox1->printerShared()))
        PreviewBox1->printer().expectRun(true);
}

void TPreviewForm::layOutAgain()
{
    // Several paints can report the same outdated layout; only one relayout is queued.
    if (m_layOutAgainQueued)
        return;
    m_layOutAgainQueued = true;
    // Not from within the painting that found the pages outdated.
    QTimer::singleShot(0, this, [this] {
        m_layOutAgainQueued = false;
        // Checked again when the timer fires, since a run or print may have started in between.
        if (!busy() && m_print && m_print->PrintTo(PreviewBox1->printerShared()))
            PreviewBox1->printer().expectRun(false);
    });
}

void TPreviewForm::printRunEnded()
{
    // The rows changed and the pages could not be laid out anew (the ledger closed).
    PrintRun *run = m_print ? m_print->currentRun() : nullptr;
    // The run ended while the preview printer still counts as rendering and no run is active, so
    // the pages it waits for will not come.
    if (PreviewBox1->printer().rendering() && !(run && run->isRunning()))
        PreviewBox1->printer().runRefused();
}

void TPreviewForm::OnOpenPreviewer()
{
    // Shown maximised the first time; a minimised window is restored as maximised.
    if (isHidden())
        showMaximized();
    else if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    raise();
    activateWindow();
    PreviewBox1->setFocus();
}

void TPreviewForm::OnPrinterPreviewChanged()
{
    const bool working = busy();
    // A close put off by closeEvent is carried out once idle; close() runs closeEvent again, which
    // now accepts.
    if (!working && m_closeRequested) {
        m_closeRequested = false;
        close();
    }
    const int count = PreviewBox1->pageCount();
    const int current = PreviewBox1->currentPage();
    ToolBar1->tbStop->setEnabled(working);
    ToolBar1->tbClose->setEnabled(!working);
    // Printing needs pages and an idle window; the setup also needs a grid to apply it to.
    ToolBar1->tbtPrint->setEnabled(!working && count > 0);
    ToolBar1->tbtPrinterSetupDialog->setEnabled(!working && m_print);
    ToolBar1->tbtPrevPage->setEnabled(current > 1);
    // With no pages current and count are both 0, so both paging buttons are disabled.
    ToolBar1->tbtNextPage->setEnabled(current < count);
    PageStatus->setText(QStringLiteral("第 %1 页 共 %2 页").arg(current).arg(count));
    ToolBar1->markZoom(PreviewBox1->zoomMode());
}

void TPreviewForm::tbtPrintClick()
{
    // A shared_ptr copy keeps the shown layout alive for the job even if a new run replaces it.
    const std::shared_ptr<PrintLayout> shown = PreviewBox1->printer().layout();
    const int count = PreviewBox1->pageCount();
    if (!shown || count == 0 || busy() || !m_print)
        return;
    // The dialog starts with the sheet the pages were laid out for.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QPrinter &own = PreviewBox1->printer().printer();
    // With a printer installed the dialog starts on that printer and its page layout; otherwise it
    // starts as a PDF with the sheet's page layout.
    if (shown->device().printerInstalled) {
        printer->setPrinterName(own.printerName());
        printer->setPageLayout(own.pageLayout());
    } else {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageLayout(SheetSinks::PageLayoutOf(shown->device()));
    }
    const std::optional<PrintPagesDialog::Choice> choice = PrintPagesDialog::Ask(*printer, count, this);
    // m_print is checked again because the modal dialog runs its own event loop.
    if (!choice || !m_print)
        return;
    // The job takes the QPrinter, the shown layout and the chosen page range.
    m_printing = std::make_unique<PreviewPrinting>(std::move(printer), shown, *m_print, choice->fromPage,
                                                   choice->toPage);
    connect(m_printing.get(), &PreviewPrinting::finished, this, &TPreviewForm::printingEnded);
    // Refreshes the buttons so that they reflect the running job.
    OnPrinterPreviewChanged();
}

void TPreviewForm::printingEnded()
{
    // The job is still on its way out of the signal it ended with.
    if (m_printing)
        m_printing.release()->deleteLater();
    OnPrinterPreviewChanged();
}

void TPreviewForm::tbtPrinterSetupDialogClick()
{
    if (busy() || !m_print)
        return;
    // Created on first use and kept as a child of the window for later uses.
    if (!m_setupDialog)
        m_setupDialog = new TfPrnDBGridSetupDialog(this);
    // When the setup dialog reports true, the grid is previewed again; m_print is checked again
    // after the dialog.
    if (m_setupDialog->ShowSetupDialog(*m_print, PreviewBox1->printer().printer()) && m_print)
        Preview(*m_print);
}

void TPreviewForm::tbtPrevPageClick() { PreviewBox1->SetCurrentPage(PreviewBox1->currentPage() - 1); }

void TPreviewForm::tbtNextPageClick() { PreviewBox1->SetCurrentPage(PreviewBox1->currentPage() + 1); }

void TPreviewForm::tbStopClick()
{
    // Stops both the preview's rendering and any print job.
    PreviewBox1->printer().Abort();
    if (m_printing)
        m_printing->stop();
}

void TPreviewForm::tbCloseClick() { close(); }

void TPreviewForm::escape()
{
    // Escape stops running work first; only when idle does it close the window.
    if (busy())
        tbStopClick();
    else
        close();
}

void TPreviewForm::closeEvent(QCloseEvent *event)
{
    // The pages stop first; the window goes once they have.
    if (busy()) {
        m_closeRequested = true;
        tbStopClick();
        // Ignored for now; m_closeRequested makes OnPrinterPreviewChanged close the window once
        // the work has stopped.
        event->ignore();
        return;
    }
    event->accept();
}

bool TPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    // Let go of the splitter: the toolbar takes the height its look needs.
    if (watched == Splitter1->handle(1) && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, [this] {
            // Deferred so the splitter finishes its own release handling first; the second size is
            // only a share, and the splitter fits both to its height.
            Splitter1->setSizes({ToolBar1->sizeHint().height(), Splitter1->height()});
        });
    return QWidget::eventFilter(watched, event);
}
