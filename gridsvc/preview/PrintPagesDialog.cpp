/*
 * Asks for a page range and a printer or PDF file, either through the system print dialog or,
 * while an answerer is installed, through that function without showing anything. Ask then clamps
 * whatever came back so that 1 ≤ fromPage ≤ toPage ≤ max(1, pageCount).
 */
#include "gridsvc/preview/PrintPagesDialog.h"
#include "platform/DialogLanguage.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>

namespace PrintPagesDialog {
namespace {
Answerer &answerer()
{
    // Function-local static, built on first use and shared by SetAnswerer and Ask.
    static Answerer instance;
    return instance;
}

std::optional<Choice> askTheUser(QPrinter &printer, int pageCount, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The min and max bound what the range fields accept; from and to preset the full range.
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    // Qt's common Cancel button is not among the dialog's own texts.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        if (QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(DialogLanguage::ButtonText("Cancel"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // All pages stay chosen unless the user picked a page range with a from-page above 0.
    Choice choice{.fromPage = 1, .toPage = pageCount, .outputFile = printer.outputFileName()};
    if (dialog.printRange() == QAbstractPrintDialog::PageRange && dialog.fromPage() > 0) {
        choice.fromPage = dialog.fromPage();
        choice.toPage = dialog.toPage();
    }
    return choice;
}
} // namespace

void SetAnswerer(Answerer a) { answerer() = std::move(a); }

std::optional<Choice> Ask(QPrinter &printer, int pageCount, QWidget *parent)
{
    std::optional<Choice> choice;
    if (answerer()) {
        choice = answerer()(pageCount);
        // Only the answerer's path sets the printer's output here; in the dialog path the dialog
        // has already set up the printer.
        if (choice && !choice->outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(choice->outputFile);
        }
    } else {
        choice = askTheUser(printer, pageCount, parent);
    }
    if (!choice)
        return std::nullopt;
    // Example: pageCount 5 and an answer of 0..9 gives 1..5; an answer of 4..2 gives 4..4;
    // pageCount 0 gives 1..1.
    choice->fromPage = std::clamp(choice->fromPage, 1, std::max(1, pageCount));
    choice->toPage = std::clamp(choice->toPage, choice->fromPage, std::max(1, pageCount));
    return choice;
}
} // namespace PrintPagesDialog
