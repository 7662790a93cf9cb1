// The preview's pages follow the ledger, and print as they are shown: a range of
// them to a PDF file, and on a printer of another resolution at its own scale.
#include "tests/gridsvc/preview/PreviewFixture.h"

#include "gridsvc/preview/PreviewPrinting.h"
#include "gridsvc/preview/PrintPagesDialog.h"
#include "gridsvc/preview/TDrawPanel.h"
#include "gridsvc/print/PrintLayout.h"
#include "gridsvc/print/SheetSink.h"

#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Each test lists a ledger, previews it, and may change or print it while the preview is up.
class PreviewLedger : public PreviewFixture {
protected:
    // The answerer is static, so it is cleared here; otherwise a later test would get this test's
    // answers.
    ~PreviewLedger() override { PrintPagesDialog::SetAnswerer(nullptr); }

    // A sale no other sale is like.
    void addSale(const QString &name)
    {
        db.insertSale({.category = QStringLiteral("文具"), .name = name, .code = QStringLiteral("NEW1"), .total = 1.0,
                       .date = QStringLiteral("2026-12-05")});
        // The ledger is listed again, so the shown layout no longer matches the ledger.
        relist();
    }
    bool laidOutWith(const QString &name) const
    {
        // Column 1 holds the sale's name.
        for (int row = 0; row < layout().recordCount(); ++row)
            if (layout().cellTextAt(row, 1) == name)
                return true;
        return false;
    }
    // Presses "打印" and chooses the pages and the file in the print dialog.
    QString printPages(int from, int to, const QString &name)
    {
        const QString path = folder.filePath(name + QStringLiteral(".pdf"));
        // The page count the dialog offers is recorded in askedPages. The dialog is answered with
        // the range and file that were passed in.
        PrintPagesDialog::SetAnswerer([&](int pageCount) {
            askedPages = pageCount;
            return PrintPagesDialog::Choice{from, to, path};
        });
        QTest::mouseClick(tools().tbtPrint, Qt::LeftButton);
        // Printing runs while the form is busy, so the file is complete only after this wait.
        waitUntilDone();
        return path;
    }
    static QString pdfText(const QString &path, int first = 0, int last = 0)
    {
        // The text comes out as UTF-8 in reading order. With first > 0, only pages first to last
        // are converted.
        QStringList arguments{QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
        if (first > 0)
            arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        return squeezed(QString::fromUtf8(pdftotext.readAllStandardOutput()));
    }

    int askedPages = 0;
};

TEST_F(PreviewLedger, ASaleAddedWhileThePagesAreLaidOutIsOnThem)
{
    // 20000 sales make the layout run long enough to span several slices.
    list(20000);
    QSignalSpy opened(&box(), &TPreviewBox::OnOpenPreviewer);
    bool addedWhileRendering = false;
    // Between two slices of the layout, as a sale typed in the main window comes.
    QObject::connect(&box(), &TPreviewBox::OnOpenPreviewer, form.get(), [&] {
        // Posting with a zero-delay timer runs the addition from the event loop after the window
        // has opened. rendering() shows whether the layout was still going at that point.
        QTimer::singleShot(0, form.get(), [&] {
            addedWhileRendering = box().printer().rendering();
            addSale(QStringLiteral("新到的墨水"));
        });
    });
    preview();
    waitUntilDone();
    EXPECT_TRUE(addedWhileRendering);
    EXPECT_TRUE(layout().done());
    EXPECT_TRUE(layout().isCurrent());
    // The 20000 listed sales plus the one added.
    EXPECT_EQ(layout().recordCount(), 20001);
    EXPECT_TRUE(laidOutWith(QStringLiteral("新到的墨水")));
    EXPECT_EQ(opened.size(), 1) << "the window is raised once for the press of a button";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PreviewLedger, ALedgerClosedWhileThePagesAreLaidOutEndsTheRendering)
{
    list(20000);
    QObject::connect(&box(), &TPreviewBox::OnOpenPreviewer, form.get(),
                     [&] { QTimer::singleShot(0, form.get(), [&] { ledger.close(); }); });
    preview();
    EXPECT_TRUE(QTest::qWaitFor([this] { return box().pageCount() > 0 && !form->busy(); }, 10000));
    EXPECT_TRUE(tools().tbClose->isEnabled());
    // Once rendering has ended, Close is enabled again and Stop is not.
    EXPECT_FALSE(tools().tbStop->isEnabled());
}

TEST_F(PreviewLedger, ASaleAddedAfterTheLayoutIsLaidOutAgainBeforeItIsShown)
{
    list(300);
    QSignalSpy opened(&box(), &TPreviewBox::OnOpenPreviewer);
    preview();
    waitUntilDone();
    box().SetCurrentPage(3);
    const PrintLayout *before = &layout();
    addSale(QStringLiteral("新到的墨水"));
    EXPECT_FALSE(before->isCurrent());
    // The repaint makes the outdated layout be replaced with a new one.
    box().pagePanel()->repaint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return &layout() != before; }, 5000));
    waitUntilDone();
    EXPECT_TRUE(layout().isCurrent());
    EXPECT_TRUE(laidOutWith(QStringLiteral("新到的墨水")));
    EXPECT_EQ(box().currentPage(), 3) << "the page shown stays";
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(PreviewLedger, PrintsPagesTwoAndThreeAsThePreviewShowsThem)
{
    list(300);
    preview();
    waitUntilDone();
    const int pages = box().pageCount();
    ASSERT_GE(pages, 4);
    const PrintLayout *shown = &layout();
    const QString all = printPages(1, pages, QStringLiteral("all"));
    EXPECT_EQ(askedPages, pages);
    EXPECT_EQ(pdfPages(all), pages);
    const QString part = printPages(2, 3, QStringLiteral("two-and-three"));
    EXPECT_EQ(pdfPages(part), 2);
    const QString text = pdfText(part);
    // Printing only pages 2 and 3 gives the same text as those pages of the full print.
    EXPECT_EQ(text, pdfText(all, 2, 3));
    // pages() counts from zero, so pages()[1] is page two.
    const QString firstOfPageTwo = layout().cellTextAt(layout().pages()[1].firstRow, 2);
    EXPECT_TRUE(text.contains(firstOfPageTwo)) << firstOfPageTwo.toStdString();
    // The first record's code is on page one, so it must not appear.
    EXPECT_FALSE(text.contains(layout().cellTextAt(0, 2)));
    EXPECT_TRUE(text.contains(QStringLiteral("Page.2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page.3")));
    EXPECT_EQ(&layout(), shown) << "printed as laid out, not laid out again";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PreviewLedger, PrintingAfterTheLedgerChangedPrintsItAsItIsNow)
{
    list(100);
    preview();
    waitUntilDone();
    addSale(QStringLiteral("新到的墨水"));
    const QString path = printPages(1, 99, QStringLiteral("changed"));
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("新到的墨水")));
}

TEST_F(PreviewLedger, ACancelledPrintDialogPrintsNothing)
{
    list(20);
    preview();
    waitUntilDone();
    // A nullopt answer stands for cancelling the dialog.
    PrintPagesDialog::SetAnswerer([](int) { return std::nullopt; });
    QTest::mouseClick(tools().tbtPrint, Qt::LeftButton);
    EXPECT_FALSE(form->busy());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// The ink of a page painted for a device of this resolution, in its pixels.
QRect inkOf(PrintLayout &layout, int dpi)
{
    const PageDevice &sheet = layout.device();
    // The page size, in the device's own dots, is scaled to `dpi`. For example, fullWidth × 150 /
    // dpiX gives the width at 150 dpi.
    QImage page(sheet.fullWidth() * dpi / sheet.dpiX, sheet.fullHeight() * dpi / sheet.dpiY, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setWorldTransform(SheetSink::Placement(sheet, dpi, dpi, QPoint(0, 0)));
    layout.paintPage(0, painter);
    painter.end();
    QRect ink;
    // Every pixel darker than mid-grey is joined into one bounding rectangle.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST_F(PreviewLedger, APrinterOfAnotherResolutionGetsThePageAtItsOwnScale)
{
    list(100);
    preview();
    waitUntilDone();
    const QRect at150 = inkOf(layout(), 150);
    const QRect at75 = inkOf(layout(), 75);
    // The 2 cm margin is 118 pixels at 150 dpi: the page sits where it sits on paper.
    EXPECT_NEAR(at150.left(), 118, 3);
    // Half the resolution should halve every position and size, within a few pixels of rounding.
    EXPECT_NEAR(at75.left(), at150.left() / 2.0, 2);
    EXPECT_NEAR(at75.top(), at150.top() / 2.0, 2);
    EXPECT_NEAR(at75.width(), at150.width() / 2.0, 3);
    EXPECT_NEAR(at75.height(), at150.height() / 2.0, 3);
}
} // namespace
