// The "导 出" command on the main window: the file dialog, the overwrite question,
// the file it writes (read back by xlrd and byte for byte), and its failures.
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "gridsvc/ExportProgressWindow.h"
#include "ledger/LedgerGrid.h"
#include "store/Dataset.h"
#include "store/SaleRecord.h"
#include "tests/gridsvc/SheetBytes.h"
#include "tests/gridsvc/XlrdSheet.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <cstring>

namespace {
// The fourteen headings the ledger grid shows, in column order; data rows carry two more fields
// after them.
const QStringList kHeadings{"商品类别", "商品名称", "商品编码", "规格型号", "进货单价", "销售单价", "销售数量",
                            "销售合计", "利 润", "欠款金额", "销售日期", "客户名称", "手 机", "备 注"};

// AppFixture supplies db, boxes, desktop and the main window. boxes and desktop record message
// boxes, save dialogs and opened files and answer them from queued replies.
struct LedgerExport : AppFixture {
    QString target = QDir(db.folder()).filePath(QStringLiteral("销售.xls"));

    // Picks `path` in the save dialog and presses "导 出".
    void exportTo(const QString &path)
    {
        // Queues the path the next save dialog returns; an empty string acts as a cancelled
        // dialog.
        desktop.chooseNext(path);
        QTest::mouseClick(main().ToolBar2->ToolButton17, Qt::LeftButton);
    }
    // Everything in the export folder besides the database's own files.
    QStringList filesInFolder() const
    {
        QStringList names = QDir(db.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Drops the database and every file named from it, so a temporary file left by an export
        // would still show up.
        names.removeIf([](const QString &name) { return name.startsWith("data.db"); });
        return names;
    }
};
} // namespace

TEST_F(LedgerExport, AsksForAnXlsFileWritesTheLedgerAndOpensIt)
{
    db.insertSampleSales(3);
    startLoggedIn();
    exportTo(target);
    ASSERT_EQ(desktop.saveRequests().size(), 1u);
    // The filter offers .xls first and .xlsx second; xls is the suffix added to names without one.
    EXPECT_EQ(desktop.saveRequests()[0].filter, "Microsoft Excel xls文件|*.xls|Excel 工作簿|*.xlsx");
    EXPECT_EQ(desktop.saveRequests()[0].defaultSuffix, "xls");
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(SheetBytes::Reader(fileContents(target)).wellFormed());
    EXPECT_EQ(desktop.opened(), QList<QUrl>{QUrl::fromLocalFile(target)});
    // The busy cursor is restored and the progress window is gone once the export ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(main().findChildren<ExportProgressWindow *>().isEmpty());
}

TEST_F(LedgerExport, ANameWithoutSuffixGetsXls)
{
    db.insertSampleSales(1);
    startLoggedIn();
    exportTo(QDir(db.folder()).filePath("ledger"));
    EXPECT_TRUE(QFile::exists(QDir(db.folder()).filePath("ledger.xls")));
}

TEST_F(LedgerExport, XlrdReadsTheLedgerAsTheGridShowsIt)
{
    db.insertSale({.category = "文具", .name = "钢笔", .code = "P1", .model = "英雄 616", .cost = 2.5, .price = 3.5, .quantity = 4,
                   .total = 14.0, .profit = 4.0, .owed = 0.0, .date = "2026-12-01", .customer = "张三",
                   .mobile = "13800001111", .remark = "老客户", .unit = "支"});
    db.insertSale({.category = "饮料", .name = "矿泉水", .cost = 1.0, .price = 2.0, .quantity = 10, .total = 20.0,
                   .profit = 10.0, .owed = QVariant(), .date = "2026-12-02", .unit = "瓶"});
    startLoggedIn();
    exportTo(target);

    const XlrdSheet sheet(target);
    ASSERT_TRUE(sheet.error().isEmpty()) << sheet.error().toStdString();
    // cp936 comes from the code-page record 936, which lets xlrd decode the GBK labels.
    EXPECT_EQ(sheet.encoding(), "cp936");
    EXPECT_EQ(sheet.cell(0, 3).type, XlrdSheet::Text);
    EXPECT_EQ(sheet.text(0, 3), "销售统计报表");
    EXPECT_EQ(sheet.text(1, 0), "制表人：Tallywick");
    // The time of day shows because the fixed clock is not at midnight.
    EXPECT_EQ(sheet.text(1, 5), "制表时间：2026-12-12 09:30:00");
    EXPECT_EQ(sheet.rowTexts(2), kHeadings);

    // Sixteen texts: the fourteen heading fields, then the unit and the record flag '1'.
    EXPECT_EQ(sheet.rowTexts(3), (QStringList{"文具", "钢笔", "P1", "英雄 616", "2.5", "3.5", "4", "14", "4", "0",
                                              "2026-12-01", "张三", "13800001111", "老客户", "支", "1"}));
    // Prices, quantity, total, profit and amount owed are number cells; the date and the mobile
    // number stay text.
    for (int column = 4; column <= 9; ++column)
        EXPECT_EQ(sheet.cell(3, column).type, XlrdSheet::Number) << column;
    EXPECT_EQ(sheet.cell(3, 4).value.toDouble(), 2.5);
    EXPECT_EQ(sheet.cell(3, 10).type, XlrdSheet::Text);
    EXPECT_EQ(sheet.cell(3, 12).type, XlrdSheet::Text);
    EXPECT_EQ(sheet.cell(4, 9).type, XlrdSheet::Blank) << "a null amount owed is an empty cell, not 0";
    EXPECT_EQ(sheet.text(4, 14), "瓶");

    EXPECT_EQ(sheet.rowCount(), 6);
    // The footer is '总计' followed by thirteen empty labels across the heading width; the two
    // trailing data fields get no footer cells.
    EXPECT_EQ(sheet.rowTexts(5), QStringList{"总计"} + QStringList(13, QString()));
    EXPECT_EQ(sheet.cell(5, 13).type, XlrdSheet::Text);
}

TEST_F(LedgerExport, ASmallLedgerIsWrittenByteForByte)
{
    db.insertSale({.category = "文具", .name = "钢笔", .code = "P1", .model = "616", .cost = 2.5, .price = 3.5, .quantity = 4,
                   .total = 14.0, .profit = 4.0, .owed = QVariant(), .date = "2026-12-01", .customer = "张三",
                   .mobile = "138", .remark = "", .unit = "支"});
    startLoggedIn();
    exportTo(target);

    SheetBytes::Builder expected;
    // The exact record stream is begin, code page, one record per cell in row-major order, then
    // end. No RK records appear here: whole values such as 4 are written as number records.
    expected.bof().codePage(936);
    expected.label(0, 3, "销售统计报表").label(1, 0, "制表人：Tallywick").label(1, 5, "制表时间：2026-12-12 09:30:00");
    for (int column = 0; column < kHeadings.size(); ++column)
        expected.label(2, column, kHeadings[column]);
    expected.label(3, 0, "文具").label(3, 1, "钢笔").label(3, 2, "P1").label(3, 3, "616");
    // The null amount owed is a blank record, while the empty remark becomes an empty label.
    expected.number(3, 4, 2.5).number(3, 5, 3.5).number(3, 6, 4).number(3, 7, 14).number(3, 8, 4).blank(3, 9);
    expected.label(3, 10, "2026-12-01").label(3, 11, "张三").label(3, 12, "138").label(3, 13, "");
    expected.label(3, 14, "支").label(3, 15, "1");
    expected.label(4, 0, "总计");
    for (int column = 1; column < kHeadings.size(); ++column)
        expected.label(4, column, "");
    expected.eof();
    // Comparing hex strings makes a mismatch print as readable bytes.
    EXPECT_EQ(fileContents(target).toHex(' ').toStdString(), expected.bytes().toHex(' ').toStdString());
}

TEST_F(LedgerExport, RowsFollowTheGridsSortAndItsCurrentRecordStays)
{
    db.insertSampleSales(5);
    startLoggedIn();
    ledger().setSort(SaleRecord::Name(SaleField::Profit) + " DESC");
    ledger().moveTo(2);
    const QStringList shownProfits = gridColumn(LedgerGrid::ColumnOf(SaleField::Profit));
    exportTo(target);
    const SheetBytes::Reader sheet(fileContents(target));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(sheet.cell(3 + row, 8).text.toDouble(), shownProfits[row].toDouble()) << row;
    EXPECT_EQ(ledger().recNo(), 2);
}

TEST_F(LedgerExport, AHiddenColumnIsLeftOutOfHeadingsRowsAndFooters)
{
    db.insertSampleSales(2);
    startLoggedIn();
    QTest::mouseClick(main().CheckBox5, Qt::LeftButton); // 隐藏进货单价和利润
    ASSERT_FALSE(grid().isColumnVisible(LedgerGrid::ColumnOf(SaleField::Cost)));
    exportTo(target);
    const SheetBytes::Reader sheet(fileContents(target));
    QStringList headings = kHeadings;
    // Profit comes out before cost so that index 4 still points at cost; the other order would
    // shift profit to index 7.
    headings.removeAt(8);
    headings.removeAt(4);
    EXPECT_EQ(sheet.texts(2), headings);
    // Twelve shown fields, then the unit and the record flag.
    EXPECT_EQ(sheet.kinds(3), "LLLLNNNNLLLLLL");
    // With cost gone, column 4 holds the first record's sale price.
    EXPECT_EQ(sheet.cell(3, 4).text.toDouble(), ledger().number(0, ledger().fieldIndex(SaleRecord::Name(SaleField::Price))));
    EXPECT_EQ(sheet.cell(3, 13).text, "1");
    // The footer in row 5 spans only the twelve shown columns.
    EXPECT_EQ(sheet.texts(5).size(), 12);
}

TEST_F(LedgerExport, ACancelledDialogWritesNothing)
{
    db.insertSampleSales(2);
    startLoggedIn();
    exportTo(QString());
    // The dialog appeared once; a cancel is followed by no file, no box and no opened document.
    EXPECT_EQ(desktop.saveRequests().size(), 1u);
    EXPECT_TRUE(filesInFolder().isEmpty());
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(LedgerExport, AnEmptyLedgerWritesNoFileAndAsksNothing)
{
    startLoggedIn();
    // An empty ledger writes nothing. Later, an existing file is neither questioned nor touched.
    exportTo(target);
    EXPECT_FALSE(QFile::exists(target));

    writeFile(target, "old sheet");
    exportTo(target);
    EXPECT_EQ(fileContents(target), "old sheet");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(LedgerExport, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    db.insertSampleSales(2);
    startLoggedIn();
    writeFile(target, "old sheet");

    // Answering No keeps the old file and opens nothing.
    boxes.answerNext(QMessageBox::No);
    exportTo(target);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const MessageBoxRequest &question = boxes.boxes()[0];
    EXPECT_EQ(question.caption, "提示");
    EXPECT_EQ(question.text, "已存在文件（" + target + "），是否覆盖？");
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.defaultButton, QMessageBox::No);
    EXPECT_EQ(fileContents(target), "old sheet");
    EXPECT_TRUE(desktop.opened().isEmpty());

    // Yes replaces it with a single well-formed file and leaves nothing else in the folder.
    boxes.answerNext(QMessageBox::Yes);
    exportTo(target);
    EXPECT_EQ(boxes.boxes().size(), 2u);
    EXPECT_TRUE(SheetBytes::Reader(fileContents(target)).wellFormed());
    EXPECT_EQ(desktop.opened().size(), 1);
    EXPECT_EQ(filesInFolder(), QStringList{"销售.xls"});
}

TEST_F(LedgerExport, AWriteFailureIsReportedAndLeavesTheOldFileAndNoPartOfTheNewOne)
{
    // 3000 sales make a file larger than the 64 KiB limit, so the write fails part way with EFBIG.
    db.insertSampleSales(3000);
    startLoggedIn();
    writeFile(target, "old sheet");
    boxes.answerNext(QMessageBox::Yes);
    {
        // The limit holds only inside this scope, so reading the files back afterwards is not
        // limited.
        const FileSizeLimit diskFull(64 * 1024);
        exportTo(target);
    }
    // Two boxes: the overwrite question, then the failure report.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    const MessageBoxRequest &report = boxes.boxes()[1];
    EXPECT_EQ(report.icon, QMessageBox::Critical);
    EXPECT_EQ(report.text, "导出失败，无法写入文件（" + target + "）：" + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(fileContents(target), "old sheet");
    EXPECT_EQ(filesInFolder(), QStringList{"销售.xls"});
    EXPECT_TRUE(desktop.opened().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(main().findChildren<ExportProgressWindow *>().isEmpty());
}

TEST_F(LedgerExport, AFolderInTheWayIsReported)
{
    db.insertSampleSales(2);
    startLoggedIn();
    // A directory at the target path makes writing fail after the user has agreed to overwrite.
    ASSERT_TRUE(QDir().mkpath(target));
    boxes.answerNext(QMessageBox::Yes);
    exportTo(target);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_TRUE(boxes.lastText().startsWith("导出失败，无法写入文件（" + target + "）")) << boxes.lastText().toStdString();
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(filesInFolder(), QStringList{"销售.xls"});
}

TEST_F(LedgerExport, ALedgerLongerThanTheSheetIsRefusedAndTheLongestThatFitsIsWritten)
{
    // Title, author line, headings and the footer leave 65,532 of the sheet's 65,536 rows.
    db.insertSampleSales(65533);
    startLoggedIn();
    exportTo(target);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "记录太多，无法导出：当前有 65533 条记录，一张工作表最多只能放下 65532 条。"
                                "请先用快速查询缩小范围，再导出。");
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(filesInFolder().isEmpty());

    // Dropping the newest sale leaves exactly 65532 records, the most that must still fit.
    db.exec("delete from data where rowid = (select max(rowid) from data)");
    main().Button12Click();
    exportTo(target);
    // No new box appears, since there is no old file to ask about.
    EXPECT_EQ(boxes.boxes().size(), 1u);
    const SheetBytes::Reader sheet(fileContents(target));
    ASSERT_TRUE(sheet.wellFormed());
    // Data fills rows 3 to 65534 and the footer takes 65535, the sheet's last row.
    EXPECT_EQ(sheet.lastRow(), 65535);
    EXPECT_EQ(sheet.cell(65535, 0).text, "总计");
    EXPECT_EQ(sheet.cell(65534, 2).text, "P66531");
}
