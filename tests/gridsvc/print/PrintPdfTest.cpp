// The ledger printed to PDF files, read back by poppler's pdfinfo and pdftotext.
#include "gridsvc/DBGridSumList.h"
#include "gridsvc/print/PrintLayout.h"
#include "gridsvc/print/SheetSink.h"
#include "ledger/ColumnHiding.h"
#include "tests/gridsvc/print/PrintedLedger.h"

namespace {
class PrintPdf : public PrintedLedger {};

TEST_F(PrintPdf, HoldsTheLayoutsPagesAndEveryTextOfTheLedger)
{
    // With 240 sales the ledger spans at least three pages, so the page numbers and sums are
    // checked across several pages; the assert below stops the test if the layout fits them in
    // fewer.
    list(240);
    const QString path = printPdf(QStringLiteral("ledger-240"));
    ASSERT_EQ(lastOutcome, PrintOutcome::Complete) << lastMessage.toStdString();
    const auto layout = print.currentRun()->layout();
    ASSERT_GE(layout->pages().size(), 3u);
    // The page count pdfinfo reads from the file must equal the run's own layout, so no page is
    // lost or added on the way to the PDF.
    EXPECT_EQ(pdfPages(path), int(layout->pages().size()));

    // pdftotext may split or join words differently from the layout, so every check compares text
    // with all whitespace removed; that is why the footer line configured with a blank is matched
    // without it.
    const QString text = pdfTextSqueezed(path);
    EXPECT_TRUE(text.contains(QStringLiteral("销售报表")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tallywickhttp://www.brenlow.com")));
    for (int column = 0; column < grid.columnCount(); ++column)
        EXPECT_TRUE(text.contains(squeezed(grid.column(column).title))) << grid.column(column).title.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page.1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page.2")));
    EXPECT_TRUE(text.contains(QStringLiteral("总计")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026-12-12")));
    // The printed sums are the footer's, and the count is every sale.
    for (int column : {7, 8, 9})
        EXPECT_TRUE(text.contains(squeezed(grid.footerText(column)))) << grid.footerText(column).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("240")));
}

TEST_F(PrintPdf, HiddenColumnsAreNotPrinted)
{
    list(20);
    ColumnHiding::SetCostAndProfitHidden(grid, true);
    const QString text = pdfTextSqueezed(printPdf(QStringLiteral("ledger-hidden")));
    EXPECT_FALSE(text.contains(QStringLiteral("利润")));
    EXPECT_FALSE(text.contains(QStringLiteral("进货单价")));
    EXPECT_TRUE(text.contains(QStringLiteral("销售合计")));
}

TEST_F(PrintPdf, APageTotalInAnyLetterCaseCountsThePagesFirst)
{
    list(240);
    // The header spells the page macro in two letter cases; both are replaced, and the total must
    // be known before page 1 is drawn.
    print.PageHeader.CenterText = QStringList{QStringLiteral("Page &[Page] of &[pages]")};
    const QString path = printPdf(QStringLiteral("ledger-page-total"));
    const int pages = pdfPages(path);
    ASSERT_GE(pages, 3);
    const QString text = pdfTextSqueezed(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Page1of%1").arg(pages)));
    // Both %1 placeholders take the same number, so the last page reads, for example, "Page3of3".
    EXPECT_TRUE(text.contains(QStringLiteral("Page%1of%1").arg(pages)));
}

TEST_F(PrintPdf, AnEmptyLedgerPrintsOnePageWithTitlesAndZeroSums)
{
    // Nothing is inserted, so the listing is empty; the print must still give one page with the
    // column titles and a footer of zeros.
    relist();
    const QString path = printPdf(QStringLiteral("ledger-empty"));
    EXPECT_EQ(pdfPages(path), 1);
    const QString text = pdfTextSqueezed(path);
    EXPECT_TRUE(text.contains(QStringLiteral("销售合计")));
    EXPECT_TRUE(text.contains(QStringLiteral("总计0000")));
}

TEST_F(PrintPdf, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    list(5);
    // The "missing" subfolder is never created, so the PDF cannot be opened for writing.
    const QString path = folder.filePath(QStringLiteral("missing/ledger.pdf"));
    waitForRun(print.PrintTo(std::make_shared<PdfSink>(path)));
    EXPECT_EQ(lastOutcome, PrintOutcome::Failed);
    // Exactly one warning is expected, carrying the path; the answerer set up in the fixture
    // collected it.
    EXPECT_EQ(warnings, std::vector<QString>{SheetSinks::kCannotWrite.arg(path)});
    EXPECT_FALSE(QFile::exists(path));
}
} // namespace
