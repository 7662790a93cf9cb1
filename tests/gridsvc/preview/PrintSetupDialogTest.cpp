// The print settings dialog: its controls and access keys, margins that are
// refused where they are typed and at OK, fitting choices, the font dialog,
// colours switched off, and Cancel.
#include "tests/gridsvc/preview/PreviewFixture.h"

#include "gridsvc/preview/TDrawPanel.h"
#include "gridsvc/preview/TfPrnDBGridSetupDialog.h"
#include "gridsvc/print/PrintLayout.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {
// Exercises the print settings dialog opened from the preview toolbar: its captions, margin checks
// as the margins are typed and at OK, the fitting options, the font chooser, the colour switch and
// Cancel. The constructor sends every message box to a recorder that answers Ok, then lays out 200
// rows, so each test starts with a finished preview and can count the boxes shown. withDialog
// clicks the setup button and runs the test's steps inside the dialog's modal loop. Afterwards the
// test checks the stored print settings and, where the layout is redone, waits for it.
// filledPixels paints the last page offscreen and counts the pixels in the columns' background
// colours.
class PrintSetupDialog : public PreviewFixture {
protected:
    PrintSetupDialog()
    {
        // Every message box request is recorded in boxes and answered with Ok.
        MessageBoxes::SetAnswerer([this](const MessageBoxRequest &request) {
            boxes.push_back(request);
            return QMessageBox::Ok;
        });
        list(200);
        preview();
        waitUntilDone();
    }

    // Opens the dialog with " 打印设置" and takes the steps in it; a dialog the
    // steps leave open is cancelled after them.
    void withDialog(const std::function<void(TfPrnDBGridSetupDialog &)> &steps)
    {
        bool ran = false;
        // A zero delay is enough: the timer fires inside the modal loop started by the click
        // below, and that click returns only after the dialog closes.
        QTimer::singleShot(0, form.get(), [&] {
            TfPrnDBGridSetupDialog *dialog = form->setupDialog();
            // If no dialog is visible, ran stays false and the EXPECT after the click reports the
            // failure.
            if (!dialog || !dialog->isVisible())
                return;
            ran = true;
            // Focus moves between the controls of the active window only.
            dialog->activateWindow();
            // Waits until the dialog is the active window before any keys are sent.
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
            steps(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(tools().tbtPrinterSetupDialog, Qt::LeftButton);
        EXPECT_TRUE(ran) << "the dialog did not come up";
    }

    // Selecting all first makes the typed text replace the field's whole content.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Pixels of the last page filled with one of the ledger's background colours.
    int filledPixels()
    {
        // Collects the non-white colours of each printed column's body, title and footer.
        const LayoutFrame &frame = layout().frame();
        QList<QRgb> fills;
        for (const PrintedColumn &column : frame.columns)
            for (const QColor &colour : {column.color, column.titleColor, column.footerColor})
                if (colour.isValid() && colour != Qt::white)
                    fills << colour.rgb();
        // The last page (index pageCount − 1) is painted on a fixed 1234 × 1761 white image.
        QImage page(1234, 1761, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        TDrawPanel::PaintSheet(painter, layout(), box().pageCount() - 1, page.size());
        painter.end();
        int filled = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                filled += fills.contains(page.pixel(x, y) | 0xff000000) ? 1 : 0;
        return filled;
    }

    // Every message box request, in the order it was made.
    std::vector<MessageBoxRequest> boxes;
};

TEST_F(PrintSetupDialog, HasEveryControlWithItsCaptionAndAccessKey)
{
    withDialog([](TfPrnDBGridSetupDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("打印设置"));
        EXPECT_EQ(d.gbPrintFields->title(), QStringLiteral("页边距(&M) "));
        QStringList labels;
        // Labels are matched to the margin fields through their buddy, in the order top, bottom,
        // left, right.
        for (QLineEdit *field : {d.seUpMargin, d.seLowMargin, d.seLeftMargin, d.seRightMargin})
            for (QLabel *label : d.findChildren<QLabel *>())
                if (label->buddy() == field)
                    labels << label->text();
        EXPECT_EQ(labels, (QStringList{"上(&T)", "下(&B)", "左(&L)", "右(&R)"}));
        QStringList captions;
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
                 d.cbFitWidthToPage, d.rbScaleGrid, d.rbColumnWidths, d.cbOptimalColWidths, d.cbAutoStretch,
                 d.cbColored, d.bPrintFont, d.bPrinterSetupDialog, d.bOk, d.bCancel})
            captions << b->text();
        EXPECT_EQ(captions, (QStringList{"表格宽度适应页面宽度(&F)", "缩放整个表格(&G)", "改变列宽(&C)",
                                         "自动调整列宽到合适尺寸(&W)", "延长表格线(&S)", "彩色(&C)", "...",
                                         "打印机设置(&P)", "确定(&O)", "取消(&C)"}));
        QLabel *fontLabel = nullptr;
        for (QLabel *label : d.findChildren<QLabel *>())
            if (label->buddy() == d.ePrintFont)
                fontLabel = label;
        ASSERT_TRUE(fontLabel);
        EXPECT_EQ(fontLabel->text(), QStringLiteral("字体(&N)"));
        // OK is the default button, so Enter accepts the dialog.
        EXPECT_TRUE(d.bOk->isDefault());
        // The ledger's settings, the margins as plain decimals.
        EXPECT_EQ(d.seUpMargin->text(), QStringLiteral("2"));
        EXPECT_EQ(d.seRightMargin->text(), QStringLiteral("2"));
        EXPECT_TRUE(d.cbFitWidthToPage->isChecked());
        EXPECT_TRUE(d.rbScaleGrid->isChecked());
        EXPECT_FALSE(d.cbOptimalColWidths->isChecked());
        EXPECT_TRUE(d.cbAutoStretch->isChecked());
        EXPECT_TRUE(d.cbColored->isChecked());
        EXPECT_EQ(d.ePrintFont->text(), QStringLiteral("Arial"));
        EXPECT_FALSE(d.bPrinterSetupDialog->isEnabled()) << "no printer on this machine";
    });
}

TEST_F(PrintSetupDialog, AMarginThatIsNoNumberIsRefusedWhereItIsLeftAndAtOK)
{
    withDialog([this](TfPrnDBGridSetupDialog &d) {
        // A comma is not accepted as the decimal sign.
        type(d.seUpMargin, QStringLiteral("2,5"));
        // Leaving the field with Tab checks it at once: one box is shown and the focus returns to
        // the field.
        QTest::keyClick(d.seUpMargin, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("'2,5' is not a valid floating point value"));
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Tallywick"));
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(QApplication::focusWidget(), d.seUpMargin);

        // OK checks the field again, shows the same box and keeps the dialog open.
        QTest::mouseClick(d.bOk, Qt::LeftButton);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].text, QStringLiteral("'2,5' is not a valid floating point value"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.seUpMargin);
    });
    // The top margin is unchanged at 20000, the stored form of the 2 shown in the field, i.e.
    // 10000 per unit.
    EXPECT_EQ(print.Page.TopMargin, 20000);
}

TEST_F(PrintSetupDialog, NegativeMarginsAndMarginsWithoutRoomForARowAreRefusedAtOK)
{
    withDialog([this](TfPrnDBGridSetupDialog &d) {
        // -1 passes as a number but is refused at OK with its own message.
        type(d.seLeftMargin, QStringLiteral("-1"));
        QTest::mouseClick(d.bOk, Qt::LeftButton);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("页边距不能是负数！"));
        EXPECT_TRUE(d.isVisible());

        type(d.seLeftMargin, QStringLiteral("2"));
        // A bottom margin of 27 with the current top margin leaves no room for a row, so the
        // refusal is kNoRoom.
        type(d.seLowMargin, QStringLiteral("27"));
        QTest::mouseClick(d.bOk, Qt::LeftButton);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].text, PrintRefusal::kNoRoom);
        EXPECT_TRUE(d.isVisible());

        // 1e300 parses as a number, so it too gets kNoRoom rather than the not-a-number message.
        type(d.seLowMargin, QStringLiteral("1e300"));
        QTest::mouseClick(d.bOk, Qt::LeftButton);
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[2].text, PrintRefusal::kNoRoom);

        // This value is accepted: the dialog closes and no further box appears.
        type(d.seLowMargin, QStringLiteral("1.23456"));
        QTest::mouseClick(d.bOk, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_EQ(print.Page.BottomMargin, 12346) << "kept to four decimals";
    EXPECT_EQ(print.Page.LeftMargin, 20000);
    // OK starts a new layout. Its bottom edge equals PageGeometry computed from the new margins
    // for the no-printer device at 96 dpi.
    waitUntilDone();
    EXPECT_EQ(layout().frame().geometry.bottom,
              PageGeometry::Of(PageDevice::NoPrinter(), 96, 96, print.Page, TMeasureUnits::MM).bottom);
}

TEST_F(PrintSetupDialog, ClearingColourLaysThePagesOutAgainWithoutFills)
{
    // The ledger starts coloured, so its last page has more than 1000 filled pixels.
    ASSERT_GT(filledPixels(), 1000);
    const PrintLayout *before = &layout();
    withDialog([](TfPrnDBGridSetupDialog &d) {
        // Unchecking colour and pressing OK starts a new layout at once: the window is busy and
        // later holds a different layout object.
        d.cbColored->click();
        QTest::mouseClick(d.bOk, Qt::LeftButton);
    });
    EXPECT_TRUE(form->busy());
    waitUntilDone();
    EXPECT_NE(&layout(), before);
    EXPECT_FALSE(print.Options.has(TPrintDBGridOption::pghColored));
    EXPECT_FALSE(layout().frame().options.has(TPrintDBGridOption::pghColored));
    EXPECT_EQ(filledPixels(), 0);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PrintSetupDialog, CancelChangesNothing)
{
    const PrintOptions options = print.Options;
    const PrintLayout *before = &layout();
    withDialog([](TfPrnDBGridSetupDialog &d) {
        // Every setting is changed before Cancel. None of these changes may reach print, raise a
        // box or restart the layout.
        type(d.seUpMargin, QStringLiteral("3"));
        d.cbFitWidthToPage->click();
        d.cbColored->click();
        d.cbOptimalColWidths->click();
        d.ePrintFont->setText(QStringLiteral("DejaVu Serif"));
        QTest::mouseClick(d.bCancel, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(print.Options, options);
    // The page parameters still equal a default TPageParams.
    EXPECT_EQ(print.Page, TPageParams{});
    EXPECT_EQ(print.PrintFontName, QStringLiteral("Arial"));
    EXPECT_FALSE(form->busy());
    EXPECT_EQ(&layout(), before);
    // Shown again, it shows the settings as they are.
    withDialog([](TfPrnDBGridSetupDialog &d) {
        EXPECT_EQ(d.seUpMargin->text(), QStringLiteral("2"));
        EXPECT_TRUE(d.cbColored->isChecked());
    });
}

TEST_F(PrintSetupDialog, TheFittingChoiceIsOpenOnlyWhileTheGridIsFittedToThePage)
{
    withDialog([](TfPrnDBGridSetupDialog &d) {
        // The fitting group is enabled only while fit-width-to-page is checked.
        EXPECT_TRUE(d.rgFitingType->isEnabled());
        d.cbFitWidthToPage->click();
        EXPECT_FALSE(d.rgFitingType->isEnabled());
        d.cbFitWidthToPage->click();
        EXPECT_TRUE(d.rgFitingType->isEnabled());
        // Chooses narrowing the columns over scaling the grid.
        d.rbColumnWidths->click();
        QTest::mouseClick(d.bOk, Qt::LeftButton);
    });
    EXPECT_TRUE(print.Options.has(TPrintDBGridOption::pghFitingByColWidths));
    waitUntilDone();
    EXPECT_FALSE(layout().frame().fit.scaled) << "the columns are narrowed instead";
}

TEST_F(PrintSetupDialog, TheFontButtonPutsTheChosenFaceIntoTheField)
{
    withDialog([this](TfPrnDBGridSetupDialog &d) {
        bool chosen = false;
        // Queued from inside the dialog, so it fires inside the font dialog's own modal loop,
        // which the click below starts.
        QTimer::singleShot(0, &d, [&] {
            // The font dialog is taken as the active modal widget. If there is none, chosen stays
            // false.
            auto *fonts = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            if (!fonts)
                return;
            chosen = true;
            // "Arial" is not on this machine: its stand-in is preselected.
            EXPECT_EQ(fonts->currentFont().family(), QStringLiteral("Liberation Sans"));
            fonts->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
            fonts->accept();
        });
        QTest::mouseClick(d.bPrintFont, Qt::LeftButton);
        EXPECT_TRUE(chosen);
        // Accepting copies the chosen family into the field. OK then stores it and lays the pages
        // out again.
        EXPECT_EQ(d.ePrintFont->text(), QStringLiteral("DejaVu Serif"));
        QTest::mouseClick(d.bOk, Qt::LeftButton);
    });
    EXPECT_EQ(print.PrintFontName, QStringLiteral("DejaVu Serif"));
    waitUntilDone();
    // The new layout's cells use that family first.
    EXPECT_EQ(layout().frame().cells->font().families().value(0), QStringLiteral("DejaVu Serif"));
}
} // namespace
