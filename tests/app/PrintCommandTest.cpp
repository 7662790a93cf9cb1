// "打 印" on the main window's toolbar: the preview of the ledger grid as it is
// shown, with the print date from the program's clock, in one window however
// often it is pressed.
#include "tests/support/AppFixture.h"

#include "app/MainToolBar.h"
#include "app/TMainForm.h"

#include "gridsvc/preview/PreviewToolBar.h"
#include "gridsvc/preview/PrintPagesDialog.h"
#include "gridsvc/preview/TPreviewBox.h"
#include "gridsvc/preview/TPreviewForm.h"
#include "gridsvc/preview/TPrinterPreview.h"
#include "gridsvc/print/PrintLayout.h"

#include <QCheckBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {
class PrintCommand : public AppFixture {
protected:
    ~PrintCommand() override { PrintPagesDialog::SetAnswerer(nullptr); }

    // preview() dereferences PreviewForm1 unchecked, so it may only be called once a press of the
    // print button has created the preview; the first test asserts that before using it.
    TPreviewForm &preview() const { return *main().PreviewForm1; }
    void waitUntilLaidOut() const
    {
        // The layout is finished once the preview is shown and no longer busy; a timeout after 60
        // seconds only records a failure, and the checks after it then see whatever was laid out
        // so far.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !preview().busy() && preview().isVisible(); }, 60000));
    }
    // Every page of the preview printed to a PDF file, as text without blanks.
    QString printedText()
    {
        const QString path = QDir(settingsFolder()).filePath(QStringLiteral("ledger.pdf"));
        // Answers the page dialog with every page, from 1 to the count it offers, and the PDF
        // path, so printing runs with no person at the dialog.
        PrintPagesDialog::SetAnswerer([&](int pages) { return PrintPagesDialog::Choice{1, pages, path}; });
        QTest::mouseClick(preview().ToolBar1->tbtPrint, Qt::LeftButton);
        waitUntilLaidOut();
        QProcess pdftotext;
        // The "-" argument makes pdftotext write the text to standard output, which is read below.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        // Removing every whitespace character lets a check find a text even where the PDF splits
        // it over lines or spreads it across columns.
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
    }
};

TEST_F(PrintCommand, ShowsTheLedgerAsItIsShownWithTodaysDate)
{
    db.insertSampleSales(150);
    startLoggedIn();
    main().CheckBox5->click(); // purchase prices and profits hidden
    // Pressing ToolButton22 creates PreviewForm1 and starts laying out the pages.
    QTest::mouseClick(main().ToolBar2->ToolButton22, Qt::LeftButton);
    ASSERT_TRUE(main().PreviewForm1);
    waitUntilLaidOut();
    const PrintLayout &layout = *preview().PreviewBox1->printer().layout();
    EXPECT_EQ(layout.recordCount(), 150);
    // The preview shows exactly the pages the layout produced.
    EXPECT_EQ(preview().PreviewBox1->pageCount(), int(layout.pages().size()));
    const QString text = printedText();
    // The fixture's clock sets today, so the printed date must be the clock's date and not the
    // machine's.
    EXPECT_TRUE(text.contains(QStringLiteral("2026-12-12"))) << "the clock's today";
    EXPECT_TRUE(text.contains(QStringLiteral("销售合计")));
    EXPECT_FALSE(text.contains(QStringLiteral("利润")));
    // No message box came up at any point during the preview or the print.
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PrintCommand, PressedTwiceLaysTheLedgerOutOnceInOneWindow)
{
    db.insertSampleSales(3000);
    startLoggedIn();
    QTest::mouseClick(main().ToolBar2->ToolButton22, Qt::LeftButton);
    // The second press comes while 3000 records are still being laid out, and it must neither
    // start a second layout nor open a second window.
    QTest::mouseClick(main().ToolBar2->ToolButton22, Qt::LeftButton);
    waitUntilLaidOut();
    EXPECT_EQ(main().findChildren<TPreviewForm *>().size(), 1);
    const PrintLayout &layout = *preview().PreviewBox1->printer().layout();
    EXPECT_TRUE(layout.done());
    EXPECT_EQ(preview().PreviewBox1->pageCount(), int(layout.pages().size()));
    EXPECT_EQ(layout.recordCount(), 3000);

    // Closed and pressed again: the same window comes back.
    TPreviewForm *window = &preview();
    // Closing only hides the preview, so the pointer kept above stays valid for the comparison
    // after the next press.
    preview().close();
    ASSERT_FALSE(preview().isVisible());
    QTest::mouseClick(main().ToolBar2->ToolButton22, Qt::LeftButton);
    waitUntilLaidOut();
    EXPECT_EQ(&preview(), window);
    // Shown again, the preview starts back at its first page.
    EXPECT_EQ(preview().PreviewBox1->currentPage(), 1);
    EXPECT_TRUE(boxes.boxes().empty());
}
TEST_F(PrintCommand, TheMainWindowClosingWhileThePagesAreLaidOutEndsEverythingQuietly)
{
    // 20000 sales keep the layout busy long enough that the main window closes while it is still
    // running; the assertion below checks that it is.
    db.insertSampleSales(20000);
    startLoggedIn();
    QTest::mouseClick(main().ToolBar2->ToolButton22, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return preview().isVisible(); }, 10000));
    ASSERT_TRUE(preview().busy());
    main().close();
    // Dropping the session ends its windows, and processing events afterwards lets any queued work
    // run, so a message box it raised would be caught by the last check.
    m_session.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.boxes().empty());
}
} // namespace
