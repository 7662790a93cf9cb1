/*
 * Builds the print settings dialog in code and runs it modally for one print component and one
 * printer at a time. ShowSetupDialog copies the component's margins, options and face into the
 * controls, keeps the component and printer for the handlers, and blocks in exec. OK parses the
 * four margin fields into fixed-point values, builds a PrintSettings from them and the other
 * controls, and lets a trial layout of the grid refuse them before the dialog is accepted. Only
 * after acceptance are the component's settings and the printer's page layout overwritten; a page
 * setup chosen here waits in m_pageSetup until then.
 */
#include "gridsvc/preview/TfPrnDBGridSetupDialog.h"

#include "gridsvc/print/DBGridPrintSource.h"
#include "gridsvc/print/PrintFonts.h"
#include "gridsvc/print/PrintLayout.h"
#include "gridsvc/print/TPrintDBGrid.h"
#include "platform/AppError.h"
#include "platform/AppFonts.h"
#include "platform/MessageBoxes.h"
#include "platform/NumberText.h"

#include "gridsvc/FixedPoint.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A margin beyond this (in centimetres or inches) leaves no page; kept here, it
// cannot overflow the ten-thousandths.
constexpr double kFarthestMargin = 1e6;

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Auto-default is turned off on every button so that focusing one never makes it the default, and
// Enter keeps going to OK, which the constructor makes the default button.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

TfPrnDBGridSetupDialog::TfPrnDBGridSetupDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fPrnDBGridSetupDialog"));
    setWindowTitle(QStringLiteral("打印设置"));
    setFont(AppFonts::SongTi(12));

    gbPrintFields = new QGroupBox(QStringLiteral("页边距(&M) "), this);
    gbPrintFields->setObjectName(QStringLiteral("gbPrintFields"));
    auto *margins = new QGridLayout(gbPrintFields);
    // Object name and caption for each margin, in the order top, bottom, left, right; the edits
    // made from them are assigned to the four fields in this same order afterwards.
    const std::pair<const char *, const char *> fields[] = {
        {"seUpMargin", "上(&T)"}, {"seLowMargin", "下(&B)"}, {"seLeftMargin", "左(&L)"}, {"seRightMargin", "右(&R)"}};
    QLineEdit *edits[4];
    for (int i = 0; i < 4; ++i) {
        edits[i] = new QLineEdit(gbPrintFields);
        edits[i]->setObjectName(QLatin1String(fields[i].first));
        edits[i]->setFixedWidth(72);
        // The dialog filters every margin edit so that eventFilter can check a margin as soon as
        // the focus leaves it.
        edits[i]->installEventFilter(this);
        auto *label = new QLabel(QString::fromUtf8(fields[i].second), gbPrintFields);
        label->setBuddy(edits[i]);
        // i / 2 picks the row and (i % 2) * 2 the first column of a label and edit pair: top goes
        // to row 0 columns 0–1, bottom to row 0 columns 2–3, left and right to the same columns on
        // row 1.
        margins->addWidget(label, i / 2, (i % 2) * 2);
        margins->addWidget(edits[i], i / 2, (i % 2) * 2 + 1);
    }
    seUpMargin = edits[0];
    seLowMargin = edits[1];
    seLeftMargin = edits[2];
    seRightMargin = edits[3];

    cbFitWidthToPage = checkBox(this, "cbFitWidthToPage", QStringLiteral("表格宽度适应页面宽度(&F)"));
    rgFitingType = new QGroupBox(this);
    rgFitingType->setObjectName(QStringLiteral("rgFitingType"));
    auto *fitting = new QVBoxLayout(rgFitingType);
    rbScaleGrid = new QRadioButton(QStringLiteral("缩放整个表格(&G)"), rgFitingType);
    rbScaleGrid->setObjectName(QStringLiteral("rbScaleGrid"));
    rbColumnWidths = new QRadioButton(QStringLiteral("改变列宽(&C)"), rgFitingType);
    rbColumnWidths->setObjectName(QStringLiteral("rbColumnWidths"));
    fitting->addWidget(rbScaleGrid);
    fitting->addWidget(rbColumnWidths);
    cbOptimalColWidths = checkBox(this, "cbOptimalColWidths", QStringLiteral("自动调整列宽到合适尺寸(&W)"));
    cbAutoStretch = checkBox(this, "cbAutoStretch", QStringLiteral("延长表格线(&S)"));
    cbColored = checkBox(this, "cbColored", QStringLiteral("彩色(&C)"));

    ePrintFont = new QLineEdit(this);
    ePrintFont->setObjectName(QStringLiteral("ePrintFont"));
    auto *fontLabel = new QLabel(QStringLiteral("字体(&N)"), this);
    fontLabel->setBuddy(ePrintFont);
    bPrintFont = button(this, "bPrintFont", QStringLiteral("..."));
    bPrintFont->setFixedWidth(28);
    bPrinterSetupDialog = button(this, "bPrinterSetupDialog", QStringLiteral("打印机设置(&P)"));
    bOk = button(this, "bOk", QStringLiteral("确定(&O)"));
    bOk->setDefault(true);
    bCancel = button(this, "bCancel", QStringLiteral("取消(&C)"));
    // Confirming or cancelling leaves the focus where it is, so that a margin
    // typed last is checked once, at OK, and a cancelled one not at all.
    bOk->setFocusPolicy(Qt::NoFocus);
    bCancel->setFocusPolicy(Qt::NoFocus);

    auto *grid = new QGridLayout(this);
    // A fixed size constraint makes the dialog take its layout's size hint and keeps it from being
    // resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto *fit = new QVBoxLayout;
    fit->addWidget(cbFitWidthToPage);
    fit->addWidget(rgFitingType);
    grid->addWidget(gbPrintFields, 0, 0);
    grid->addLayout(fit, 0, 1);
    auto *checks = new QVBoxLayout;
    for (QCheckBox *box : {cbOptimalColWidths, cbAutoStretch, cbColored})
        checks->addWidget(box);
    grid->addLayout(checks, 1, 0, 1, 2);
    auto *font = new QHBoxLayout;
    font->addWidget(fontLabel);
    font->addWidget(ePrintFont, 1);
    font->addWidget(bPrintFont);
    grid->addLayout(font, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bPrinterSetupDialog);
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(cbFitWidthToPage, &QCheckBox::toggled, this, &TfPrnDBGridSetupDialog::cbFitWidthToPageClick);
    connect(bPrintFont, &QPushButton::clicked, this, &TfPrnDBGridSetupDialog::bPrintFontClick);
    connect(bPrinterSetupDialog, &QPushButton::clicked, this, &TfPrnDBGridSetupDialog::bPrinterSetupDialogClick);
    connect(bOk, &QPushButton::clicked, this, &TfPrnDBGridSetupDialog::bOkClick);
    // Cancel rejects at once: no margin is parsed or checked on the way out.
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The order here sets the indices bOkClick reads: 0 top, 1 bottom, 2 left, 3 right.
std::array<QLineEdit *, 4> TfPrnDBGridSetupDialog::marginFields() const
{
    return {seUpMargin, seLowMargin, seLeftMargin, seRightMargin};
}

bool TfPrnDBGridSetupDialog::ShowSetupDialog(TPrintDBGrid &print, QPrinter &printer)
{
    m_print = &print;
    m_printer = &printer;
    // A page setup chosen in an earlier showing is dropped, so each showing starts from the
    // printer's own layout.
    m_pageSetup.reset();
    const TPageParams &page = print.Page;
    seUpMargin->setText(PrintMargins::ToText(page.TopMargin));
    seLowMargin->setText(PrintMargins::ToText(page.BottomMargin));
    seLeftMargin->setText(PrintMargins::ToText(page.LeftMargin));
    seRightMargin->setText(PrintMargins::ToText(page.RightMargin));
    const PrintOptions &options = print.Options;
    cbFitWidthToPage->setChecked(options.has(TPrintDBGridOption::pghFitGridToPageWidth));
    rbColumnWidths->setChecked(options.has(TPrintDBGridOption::pghFitingByColWidths));
    // Both radio buttons are set explicitly: without pghFitingByColWidths the scale option is the
    // one selected.
    rbScaleGrid->setChecked(!options.has(TPrintDBGridOption::pghFitingByColWidths));
    cbOptimalColWidths->setChecked(options.has(TPrintDBGridOption::pghOptimalColWidths));
    cbAutoStretch->setChecked(options.has(TPrintDBGridOption::pghRowAutoStretch));
    cbColored->setChecked(options.has(TPrintDBGridOption::pghColored));
    // Called directly because setChecked emits toggled only when the state changes, and the
    // fitting group must still be enabled or disabled to match the box.
    cbFitWidthToPageClick();
    ePrintFont->setText(print.PrintFontName);
    // Printers come and go: asked each time.
    bPrinterSetupDialog->setEnabled(PageDevice::AnyPrinterInstalled()
                                    && printer.outputFormat() == QPrinter::NativeFormat);
    adjustSize();
    // Centres the dialog on its screen's available area after adjustSize has given it its final
    // size.
    move(screen()->availableGeometry().center() - rect().center());
    seUpMargin->setFocus();
    seUpMargin->selectAll();

    // bOkClick stores the parsed margins in m_margins before it accepts, so they are ready when
    // exec returns.
    const bool confirmed = exec() == QDialog::Accepted;
    if (confirmed) {
        const PrintSettings chosen = settings(m_margins);
        print.Page = chosen.margins;
        print.Options = chosen.options;
        print.PrintFontName = chosen.printFontName;
        // The printer's page layout changes only when a printer setup was confirmed during this
        // showing.
        if (m_pageSetup)
            printer.setPageLayout(*m_pageSetup);
    }
    // Cleared so that a handler running after this showing ends finds no component;
    // bPrinterSetupDialogClick returns early in that case.
    m_print = nullptr;
    m_printer = nullptr;
    return confirmed;
}

void TfPrnDBGridSetupDialog::cbFitWidthToPageClick() { rgFitingType->setEnabled(cbFitWidthToPage->isChecked()); }

void TfPrnDBGridSetupDialog::bPrintFontClick()
{
    bool chosen = false;
    // A face of the other platform is preselected as the face it prints in here.
    const QString face = ePrintFont->text().trimmed();
    // FamiliesFor(face).value(0, face) takes the first family mapped to the typed face, or the
    // face itself when the list is empty; only the chosen family is kept, not its size or style.
    const QFont font = QFontDialog::getFont(&chosen, QFont(PrintFonts::FamiliesFor(face).value(0, face)), this);
    if (chosen)
        ePrintFont->setText(font.family());
}

void TfPrnDBGridSetupDialog::bPrinterSetupDialogClick()
{
    if (!m_printer)
        return;
    // Set up on a copy: a cancelled settings dialog leaves the printer as it was.
    QPrinter setup(QPrinter::HighResolution);
    setup.setPrinterName(m_printer->printerName());
    // Starts from the layout already chosen in this showing, if any, so that a second setup builds
    // on the first.
    setup.setPageLayout(m_pageSetup.value_or(m_printer->pageLayout()));
    QPageSetupDialog dialog(&setup, this);
    if (dialog.exec() == QDialog::Accepted)
        m_pageSetup = setup.pageLayout();
}

std::optional<qint64> TfPrnDBGridSetupDialog::marginOf(QLineEdit *field, bool focusNow)
{
    try {
        // Clamping keeps a huge entry from overflowing when scaled; whether a margin is acceptable
        // is decided later, by PrintMargins::Check in canLayOut.
        const double value = std::clamp(NumberText::ToDoubleOrThrow(field->text()), -kFarthestMargin, kFarthestMargin);
        return FixedPoint::Nearest(FixedPoint::Scaled(value)).value();
    } catch (const ConversionError &error) {
        // While the error box is up, the focus leaving the field for it must not set off the check
        // again in eventFilter.
        m_checking = true;
        MessageBoxes::ShowError(error.text());
        m_checking = false;
        auto backToField = [field] {
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
        };
        // While the focus is on its way to another control, it comes back after.
        if (focusNow)
            backToField();
        else
            QTimer::singleShot(0, field, backToField);
        return std::nullopt;
    }
}

PrintSettings TfPrnDBGridSetupDialog::settings(const TPageParams &margins) const
{
    // Starts from the component's current settings, so values this dialog does not show, such as
    // units and title, are carried over; with no component the defaults are used.
    PrintSettings s = m_print ? PrintSettings{m_print->Options, m_print->Page, m_print->units(), m_print->PrintFontName,
                                              m_print->Title}
                              : PrintSettings{};
    s.margins = margins;
    s.options.set(TPrintDBGridOption::pghFitGridToPageWidth, cbFitWidthToPage->isChecked());
    s.options.set(TPrintDBGridOption::pghFitingByColWidths, rbColumnWidths->isChecked());
    s.options.set(TPrintDBGridOption::pghOptimalColWidths, cbOptimalColWidths->isChecked());
    s.options.set(TPrintDBGridOption::pghRowAutoStretch, cbAutoStretch->isChecked());
    s.options.set(TPrintDBGridOption::pghColored, cbColored->isChecked());
    s.printFontName = ePrintFont->text().trimmed();
    return s;
}

bool TfPrnDBGridSetupDialog::canLayOut(const PrintSettings &settings)
{
    try {
        PrintMargins::Check(settings.margins);
        // The trial layout runs only when a component with a grid is attached; otherwise passing
        // the margin check is enough.
        if (m_print && m_print->dbGrid()) {
            // Whether a row fits does not depend on the columns' measured widths:
            // the frame is built without measuring every row first.
            PrintJob job = m_print->job();
            job.settings = settings;
            // Optimal widths are turned off only in the trial copy; the settings that are kept
            // still carry the user's choice.
            job.settings.options.set(TPrintDBGridOption::pghOptimalColWidths, false);
            QPrinter printer(QPrinter::HighResolution);
            printer.setPrinterName(m_printer->printerName());
            printer.setPageLayout(m_pageSetup.value_or(m_printer->pageLayout()));
            PrintLayout probe(std::make_shared<DBGridPrintSource>(*m_print->dbGrid()), job,
                              m_pageSetup ? PageDevice::Of(printer) : PageDevice::Of(*m_printer));
            // Only one step of the trial layout is run; any AppError it throws refuses the
            // settings.
            probe.step();
        }
        return true;
    } catch (const AppError &error) {
        m_checking = true;
        MessageBoxes::ShowWarning(error.text());
        m_checking = false;
        // The focus returns to the top margin, whichever setting caused the refusal.
        seUpMargin->setFocus(Qt::OtherFocusReason);
        seUpMargin->selectAll();
        return false;
    }
}

void TfPrnDBGridSetupDialog::bOkClick()
{
    std::array<qint64, 4> values{};
    const std::array<QLineEdit *, 4> fields = marginFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // With focusNow true a bad field gets the focus straight away, and the first bad field
        // ends the loop, so later fields are not checked or reported.
        const std::optional<qint64> margin = marginOf(fields[i], true);
        if (!margin)
            return;
        values[i] = *margin;
    }
    // Designated initializers must follow member order, hence bottom first; each value is picked
    // by its marginFields index.
    const TPageParams margins{.BottomMargin = values[1], .LeftMargin = values[2], .RightMargin = values[3],
                              .TopMargin = values[0]};
    if (!canLayOut(settings(margins)))
        return;
    // Kept only once the settings have passed, for ShowSetupDialog to apply after exec.
    m_margins = margins;
    accept();
}

bool TfPrnDBGridSetupDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only on focus-out, never while one of this dialog's own message boxes is up, and only
    // while the dialog is shown.
    if (event->type() == QEvent::FocusOut && !m_checking && isVisible()) {
        auto *field = qobject_cast<QLineEdit *>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *next = QApplication::focusWidget();
        // Leaving the field for another control of the dialog, not for a window
        // that comes up over it (the error box itself, say).
        const bool leftForControl = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                                    || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        // Tabbing or clicking from the top margin to another control of the dialog checks the top
        // margin; switching to another window gives a different focus reason and checks nothing.
        // Watched objects that are not line edits are skipped.
        if (field && leftForControl && next && isAncestorOf(next))
            marginOf(field, false);
    }
    // The event is always passed on and never consumed.
    return QDialog::eventFilter(watched, event);
}
