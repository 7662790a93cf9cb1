// "导 出" to an ".xlsx" workbook: what openpyxl and Gnumeric read back, the texts
// cut to fit a cell, and the failures that keep an old file.
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "gridsvc/ExportProgressWindow.h"
#include "ledger/LedgerGrid.h"
#include "tests/gridsvc/WorkbookReaders.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <cstring>

namespace {
// The text strerror gives for an error number, read in the local 8-bit encoding, so the expected
// failure messages below use the same wording for EFBIG and EISDIR.
QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The target sits in the database's own folder, so filesInFolder sees it next to anything a failed
// export leaves behind there.
struct WorkbookExport : AppFixture {
    QString target = QDir(db.folder()).filePath(QStringLiteral("销售.xlsx"));

    // Picks `target` in the save dialog and presses "导 出".
    void exportLedger()
    {
        // The answer is queued before the click, because the click is what asks for the file.
        desktop.chooseNext(target);
        QTest::mouseClick(main().ToolBar2->ToolButton17, Qt::LeftButton);
    }
    QStringList filesInFolder() const
    {
        // Hidden entries are listed too, so a leftover temporary file would show up. Names that
        // start with data.db are the database's own files, so they are dropped.
        QStringList names = QDir(db.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeIf([](const QString &name) { return name.startsWith("data.db"); });
        return names;
    }
    QByteArray contents() const
    {
        QFile file(target);
        // A missing or unreadable file reads as an empty array, so a comparison with it fails
        // rather than stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void putOldFile() const
    {
        QFile file(target);
        // A fatal assertion inside this helper returns only from the helper, not from the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are not a zip, only a marker that contents() compares with after a failed
        // export.
        file.write("old workbook");
    }
};

// Two sales with what a text or number cell can go wrong on.
void insertAwkwardSales(const TestDatabase &db)
{
    // Quotes, an apostrophe, angle brackets, an ampersand and an emoji go into text cells. The
    // total has 15 digits, and a null amount owed must come out as an empty cell.
    db.insertSale({.category = "文具", .name = "钢笔 \"英雄\"", .code = "P'1", .model = "<616> & 笔", .cost = 2.5,
                   .price = 3.5, .quantity = 4, .total = 123456789012345.0, .profit = 4.0, .owed = QVariant(),
                   .date = "2026-12-01", .customer = "张三", .mobile = "13800001111", .remark = "老客户😀",
                   .unit = "支"});
    // The quantity, total and amount owed are negative, and the price is below the cost. The
    // model, customer and mobile are empty texts, and the date "2026-1-5" has no zero padding.
    db.insertSale({.category = "饮料", .name = "矿泉水", .code = "W2", .model = "", .cost = 1.0, .price = 0.5,
                   .quantity = -3, .total = -1.5, .profit = 1.5, .owed = -20.25, .date = "2026-1-5",
                   .customer = "", .mobile = "", .remark = "退货", .unit = "瓶"});
}
} // namespace

TEST_F(WorkbookExport, TheSaveDialogOffersTheWorkbookAfterTheXlsFile)
{
    db.insertSampleSales(1);
    startLoggedIn();
    exportLedger();
    ASSERT_EQ(desktop.saveRequests().size(), 1u);
    EXPECT_EQ(desktop.saveRequests()[0].filter, "Microsoft Excel xls文件|*.xls|Excel 工作簿|*.xlsx");
    EXPECT_EQ(desktop.saveRequests()[0].defaultSuffix, "xls");
    // "PK" begins a zip file, so the workbook was written even though the dialog's default suffix
    // is xls.
    EXPECT_TRUE(contents().startsWith("PK")) << "a zip container";
    EXPECT_EQ(desktop.opened(), QList<QUrl>{QUrl::fromLocalFile(target)});
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(main().findChildren<ExportProgressWindow *>().isEmpty());
}

TEST_F(WorkbookExport, OpenpyxlReadsEveryCellOfTheLedgerAsShownWithAColumnHidden)
{
    insertAwkwardSales(db);
    startLoggedIn();
    // With cost and profit hidden, each data row has 14 cells: the 12 shown fields, then the unit
    // and the flag "1".
    QTest::mouseClick(main().CheckBox5, Qt::LeftButton); // 隐藏进货单价和利润
    exportLedger();

    const OpenpyxlSheet sheet(target);
    ASSERT_TRUE(sheet.error().isEmpty()) << sheet.error().toStdString();
    EXPECT_EQ(sheet.title(), "销售统计报表");
    // The title is in the fourth cell, and the three cells before it are empty.
    EXPECT_EQ(sheet.rowTexts(0), (QStringList{"", "", "", "销售统计报表"}));
    EXPECT_EQ(sheet.rowTexts(1), (QStringList{"制表人：Tallywick", "", "", "", "", "制表时间：2026-12-12 09:30:00"}));
    EXPECT_EQ(sheet.rowTexts(2), (QStringList{"商品类别", "商品名称", "商品编码", "规格型号", "销售单价", "销售数量",
                                              "销售合计", "欠款金额", "销售日期", "客户名称", "手 机", "备 注"}));
    // The twelve shown fields, then the unit and the record flag.
    EXPECT_EQ(sheet.rowTexts(3), (QStringList{"文具", "钢笔 \"英雄\"", "P'1", "<616> & 笔", "3.5", "4",
                                              "123456789012345", "", "2026-12-01", "张三", "13800001111",
                                              "老客户😀", "支", "1"}));
    // T text, N number, E empty, D date. The E at index 7 is the null amount owed.
    EXPECT_EQ(sheet.rowTypes(3), "TTTTNNNEDTTTTT") << "a null amount owed is an empty cell, not 0";
    // 123456789012345 is below 2^53, so the double holds it exactly and an exact comparison is
    // fair.
    EXPECT_EQ(sheet.cell(3, 6).value.toDouble(), 123456789012345.0);
    // "2026-1-5" comes back as a date cell. rowTexts keeps only its first 10 characters, so it
    // reads "2026-01-05".
    EXPECT_EQ(sheet.rowTexts(4), (QStringList{"饮料", "矿泉水", "W2", "", "0.5", "-3", "-1.5", "-20.25", "2026-01-05",
                                              "", "", "退货", "瓶", "1"}));
    EXPECT_EQ(sheet.rowTypes(4), "TTTENNNNDEETTT") << "empty texts leave empty cells";
    EXPECT_EQ(sheet.cell(4, 8).numberFormat, "yyyy-mm-dd");
    EXPECT_EQ(sheet.rowTexts(5), QStringList{"总计"});
    // Six rows: title, author and time, header, the two sales, and the total.
    EXPECT_EQ(sheet.rowCount(), 6);
}

TEST_F(WorkbookExport, TheColumnsAreAboutAsWideAsInTheGrid)
{
    db.insertSampleSales(2);
    startLoggedIn();
    // Auto-fit is turned off, or the 200-pixel width set next would not stay.
    grid().setAutoFitColWidths(false);
    grid().setColumnWidth(LedgerGrid::ColumnOf(SaleField::Name), 200);
    exportLedger();
    const OpenpyxlSheet sheet(target);
    ASSERT_TRUE(sheet.error().isEmpty()) << sheet.error().toStdString();
    for (SaleField field : SaleRecord::ListedFields()) {
        const int column = LedgerGrid::ColumnOf(field);
        // A width counts characters of the default font, 7 pixels each, its margin included.
        EXPECT_NEAR(sheet.columnWidth(column) * 7, grid().columnWidth(column), 1.0) << column;
    }
    // No column is hidden here, so the 14 listed fields take columns 0 to 13 and the unit lands in
    // column 14.
    EXPECT_EQ(sheet.columnWidth(14), 0.0) << "the unit, which no column shows, keeps the default width";
}

TEST_F(WorkbookExport, GnumericReadsTheChineseTexts)
{
    insertAwkwardSales(db);
    startLoggedIn();
    exportLedger();
    QString error;
    const QList<QStringList> rows = GnumericCsv(target, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].value(3), "销售统计报表");
    EXPECT_EQ(rows[1].value(0), "制表人：Tallywick");
    // Nothing is hidden in this test, so the header keeps 进货单价 and 利 润, unlike the openpyxl test.
    EXPECT_EQ(rows[2].mid(0, 14), (QStringList{"商品类别", "商品名称", "商品编码", "规格型号", "进货单价", "销售单价",
                                              "销售数量", "销售合计", "利 润", "欠款金额", "销售日期", "客户名称",
                                              "手 机", "备 注"}));
    EXPECT_EQ(rows[3].mid(0, 4), (QStringList{"文具", "钢笔 \"英雄\"", "P'1", "<616> & 笔"}));
    // Columns 11 to 15 hold the customer, mobile, remark, unit and record flag.
    EXPECT_EQ(rows[3].mid(11, 5), (QStringList{"张三", "13800001111", "老客户😀", "支", "1"}));
    EXPECT_EQ(rows[4].mid(0, 2), (QStringList{"饮料", "矿泉水"}));
    EXPECT_EQ(rows[5].value(0), "总计");
}

TEST_F(WorkbookExport, TextsLongerThanACellHoldsAreCutAtAWholeCharacterAndCounted)
{
    // The remark's 40000 characters exceed the 32767 a cell keeps.
    const QString longRemark(40000, QChar(0x7B14)); // 笔
    // The emoji's two halves would straddle the limit: it goes whole.
    const QString emojiAtTheLimit = QString(32766, QLatin1Char('a')) + QStringLiteral("😀tail");
    db.insertSale({.name = emojiAtTheLimit, .date = "2026-12-01", .remark = longRemark});
    db.insertSale({.name = "短", .date = "2026-12-02", .remark = QString(32767, QLatin1Char('b'))});
    startLoggedIn();
    exportLedger();

    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Tallywick");
    // Two cells were cut: the first sale's name and its remark. The second remark, at exactly
    // 32767 characters, is not counted.
    EXPECT_EQ(boxes.lastText(), "导出已完成，但有 2 个单元格的文字超出了一个单元格能放下的长度，已截断。");
    EXPECT_EQ(desktop.opened().size(), 1) << "the file still opens";
    const OpenpyxlSheet sheet(target);
    ASSERT_TRUE(sheet.error().isEmpty()) << sheet.error().toStdString();
    EXPECT_EQ(sheet.cell(3, 1).value.toString(), QString(32766, QLatin1Char('a')));
    EXPECT_EQ(sheet.cell(3, 13).value.toString(), longRemark.left(32767));
    EXPECT_EQ(sheet.cell(4, 13).value.toString().size(), 32767) << "a text that just fits stays whole";
}

TEST_F(WorkbookExport, AFullDiskIsReportedWithItsReasonAndTheOldFileStays)
{
    // 3000 sales make a file larger than the 64 KiB limit. The limit applies only inside the
    // braces below.
    db.insertSampleSales(3000);
    startLoggedIn();
    putOldFile();
    // Of the two boxes, the first is answered Yes so the export goes on; the second is the report.
    boxes.answerNext(QMessageBox::Yes);
    {
        const FileSizeLimit diskFull(64 * 1024);
        exportLedger();
    }
    ASSERT_EQ(boxes.boxes().size(), 2u);
    const MessageBoxRequest &report = boxes.boxes()[1];
    EXPECT_EQ(report.icon, QMessageBox::Critical);
    // Besides the target and the reason, the report names QDir::tempPath().
    EXPECT_EQ(report.text, "导出失败，无法写入文件（" + target + "）：" + systemReason(EFBIG) + " (temporary folder "
                               + QDir::tempPath() + ")");
    EXPECT_EQ(contents(), "old workbook");
    // The old file keeps its bytes, and nothing else is left in the folder.
    EXPECT_EQ(filesInFolder(), QStringList{"销售.xlsx"});
    EXPECT_TRUE(desktop.opened().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(main().findChildren<ExportProgressWindow *>().isEmpty());
}

TEST_F(WorkbookExport, AFolderInTheWayIsReportedBeforeAnythingIsWritten)
{
    db.insertSampleSales(2);
    startLoggedIn();
    // A folder now stands at the target path. Its failure text has no "(temporary folder …)"
    // suffix, unlike the full-disk report.
    ASSERT_TRUE(QDir().mkpath(target));
    boxes.answerNext(QMessageBox::Yes);
    exportLedger();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.lastText(), "导出失败，无法写入文件（" + target + "）：" + systemReason(EISDIR));
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(filesInFolder(), QStringList{"销售.xlsx"});
}
