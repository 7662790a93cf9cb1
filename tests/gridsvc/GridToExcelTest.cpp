// The export component on a grid of its own: heading rows, the cell each kind of
// value becomes, the optional date line, and the cases that write nothing.
#include "gridsvc/DBGrid.h"
#include "gridsvc/TDBGridToExcel.h"
#include "platform/Clock.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/DataSource.h"
#include "tests/gridsvc/SheetBytes.h"
#include "tests/gridsvc/WorkbookReaders.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/DesktopRecorder.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Fixture giving the exporter its own database, dataset, data source and grid, chained by pointer
// in the constructor. Members are built in declaration order and destroyed in reverse. So db
// exists before target asks for its folder, and the exporter is destroyed before the grid it
// points at.
struct GridToExcel : testing::Test {
    TestDatabase db;
    BoxRecorder boxes;
    DesktopRecorder desktop;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<Dataset> items;
    DataSource source;
    DBGrid grid;
    TDBGridToExcel exporter;
    QString target = QDir(db.folder()).filePath("items.xls");

    GridToExcel()
    {
        // Fixes the clock so the author line's time is the same on every run; the date-line test
        // moves it to midnight.
        Clock::Set(QDateTime(QDate(2026, 12, 12), QTime(9, 30, 0)));
        db.exec("create table items (name TEXT, qty INTEGER, price DOUBLE, sold DATE, note TEXT)");
        connection = std::make_unique<Connection>(db.path());
        items = std::make_unique<Dataset>(*connection);
        items->setSql(Sql("select * from items"));
        source.setDataset(items.get());
        grid.setDataSource(&source);
        exporter.setDBGrid(&grid);
        exporter.setShowProgress(false);
        // The title name becomes the title cell at row 0, column 3 and, in a workbook, the sheet's
        // title; the user name fills the author line.
        exporter.setTitleName("清单");
        exporter.setUserName("Tallywick");
        exporter.setFileName(target);
    }
    // Clears the fixed time so it does not carry into later tests.
    ~GridToExcel() override { Clock::Set({}); }

    // Sets the grid's columns first, then opens the dataset, so an export sees both.
    void show(const std::vector<GridColumn> &columns)
    {
        grid.setColumns(columns, {});
        items->open();
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros compile only in functions
    // returning void. A missing file yields a Reader over no bytes, which has no cells.
    SheetBytes::Reader exported()
    {
        exporter.ExportGrid();
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "no file written";
        return SheetBytes::Reader(file.readAll());
    }
};
} // namespace

TEST_F(GridToExcel, ATitleWithABarGivesTwoHeadingRows)
{
    db.exec("insert into items values ('钢笔', 3, 2.5, '2026-12-01', '')");
    show({{.fieldName = "name", .title = "商品|名称"}, {.fieldName = "qty", .title = "数量"},
          {.fieldName = "price", .title = "单价"}});
    const auto sheet = exported();
    // Row 0 holds the title and row 1 the author line, so the heading starts at row 2.
    EXPECT_EQ(sheet.cell(0, 3).text, "清单") << "the title stays in column 3 over a narrower grid";
    // The bar splits the title: its first part goes in row 2 and its second in row 3. Columns
    // without a bar get empty labels in row 3, which pushes the data down to row 4.
    EXPECT_EQ(sheet.texts(2), (QStringList{"商品", "数量", "单价"}));
    EXPECT_EQ(sheet.texts(3), (QStringList{"名称", "", ""}));
    EXPECT_EQ(sheet.kinds(3), "LLL");
    // Data rows hold the grid's columns and then the dataset's other fields (sold, note), so they
    // are wider than the heading. The footer in row 5 spans only the three grid columns.
    EXPECT_EQ(sheet.texts(4), (QStringList{"钢笔", "3", "2.5", "2026-12-01", ""}));
    EXPECT_EQ(sheet.texts(5), (QStringList{"", "", ""}));
}

TEST_F(GridToExcel, EachValueBecomesTheCellThatKeepsIt)
{
    db.exec("insert into items values ('small', 5, 12.5, '2026-12-01', 'x')");
    db.exec("insert into items values ('negative', -1, 0.1, '2026-1-5', 'x')");
    db.exec("insert into items values ('beyond an RK cell', 536870912, 3, 'someday', 'x')");
    db.exec("insert into items values (null, null, null, null, null)");
    db.exec("insert into items values ('text in number columns', 'n/a', 'free', '', 'x')");
    show({{.fieldName = "name", .title = "名称"}, {.fieldName = "qty", .title = "数量"},
          {.fieldName = "price", .title = "单价"}, {.fieldName = "sold", .title = "日期"}});
    const auto sheet = exported();
    // Integers such as 5 and -1 become R cells and the double 12.5 an N cell. A date becomes a
    // label, with a short month or day padded to two digits.
    EXPECT_EQ(sheet.kinds(3), "LRNLL");
    EXPECT_EQ(sheet.texts(3), (QStringList{"small", "5", "12.5", "2026-12-01", "x"}));
    EXPECT_EQ(sheet.texts(4), (QStringList{"negative", "-1", "0.1", "2026-01-05", "x"}));
    // 536870912 times 4 no longer fits a signed 32-bit value, so this integer goes out as an N
    // cell. A whole price stays N because its column is a double. An unparsable date text stays a
    // label as written.
    EXPECT_EQ(sheet.kinds(5), "LNNLL");
    EXPECT_EQ(sheet.texts(5), (QStringList{"beyond an RK cell", "536870912", "3", "someday", "x"}));
    // A null in any field, shown or not, gives a blank cell.
    EXPECT_EQ(sheet.kinds(6), "BBBBB");
    // Text in an integer or double column is written as a label, not converted.
    EXPECT_EQ(sheet.kinds(7), "LLLLL");
    EXPECT_EQ(sheet.texts(7), (QStringList{"text in number columns", "n/a", "free", "", "x"}));
}

TEST_F(GridToExcel, AMaskedTitleKeepsItsHeadingButExportsNoData)
{
    db.exec("insert into items values ('钢笔', 3, 2.5, '2026-12-01', '')");
    show({{.fieldName = "name", .title = "名称"}, {.fieldName = "price", .title = "单价*****"}});
    const auto sheet = exported();
    EXPECT_EQ(sheet.texts(2), (QStringList{"名称", "单价*****"}));
    // The masked column's heading stays, but its data cell is blank; the fields outside the grid
    // still follow it.
    EXPECT_EQ(sheet.kinds(3), "LBRLL") << "name, masked price, then qty, sold and note";
}

TEST_F(GridToExcel, ADateLineComesBeforeTheAuthorLineWhenGiven)
{
    Clock::Set(QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
    db.exec("insert into items values ('钢笔', 3, 2.5, '2026-12-01', '')");
    show({{.fieldName = "name", .title = "名称"}});
    // The begin date is written as given, leading blank included, and the blank end date adds
    // nothing to row 1. That line pushes the author line to row 2 and the heading to row 3.
    exporter.setBeginDate(" 2026-12-01");
    exporter.setEndDate("   ");
    const auto sheet = exported();
    EXPECT_EQ(sheet.texts(1), QStringList{" 2026-12-01"});
    EXPECT_EQ(sheet.texts(2), (QStringList{"制表人：Tallywick", "制表时间：2026-12-12"}))
        << "at midnight the time of day is left out";
    EXPECT_EQ(sheet.texts(3), QStringList{"名称"});
}

TEST_F(GridToExcel, NothingIsWrittenForAClosedOrEmptyGridOrABlankFileName)
{
    show({{.fieldName = "name", .title = "名称"}});
    // Each of the three calls meets one case: an open dataset with no records, a closed dataset,
    // and a blank file name.
    exporter.ExportGrid(); // no records
    db.exec("insert into items values ('钢笔', 3, 2.5, '2026-12-01', '')");
    items->close();
    exporter.ExportGrid();
    items->open();
    exporter.setFileName("  ");
    exporter.ExportGrid();
    // The file pattern also catches anything left beside the target, not only the target itself.
    EXPECT_TRUE(QDir(db.folder()).entryList({"*.xls*"}).isEmpty());
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(GridToExcel, EachValueBecomesTheWorkbookCellThatKeepsIt)
{
    // The .xlsx suffix selects the workbook writer, whose output is read back through openpyxl.
    exporter.setFileName(QDir(db.folder()).filePath("items.xlsx"));
    db.exec("insert into items values ('small', 5, 12.5, '2026-12-01', 'x')");
    db.exec("insert into items values ('negative', -1, -0.1, '2026-01-05 08:00:00', 'x')");
    db.exec("insert into items values ('large', 9007199254740992, 1e300, '1899-12-31', 'x')");
    db.exec("insert into items values (null, null, null, null, null)");
    db.exec("insert into items values ('text in number columns', 'n/a', 'free', 'someday', '')");
    show({{.fieldName = "name", .title = "名称"}, {.fieldName = "qty", .title = "数量"},
          {.fieldName = "price", .title = "单价*****"}, {.fieldName = "sold", .title = "日期"}});
    exporter.ExportGrid();

    const OpenpyxlSheet sheet(exporter.fileName());
    ASSERT_TRUE(sheet.error().isEmpty()) << sheet.error().toStdString();
    EXPECT_EQ(sheet.title(), "清单");
    EXPECT_EQ(sheet.rowTexts(2), (QStringList{"名称", "数量", "单价*****", "日期"}));
    // The letters are text, number, empty and date per cell. Here nulls leave row 6 with no cells
    // at all, where the legacy sheet writes B cells.
    EXPECT_EQ(sheet.rowTypes(3), "TNEDT") << "the masked price stays empty";
    EXPECT_EQ(sheet.rowTexts(3), (QStringList{"small", "5", "", "2026-12-01", "x"}));
    EXPECT_EQ(sheet.rowTexts(4), (QStringList{"negative", "-1", "", "2026-01-05", "x"}));
    EXPECT_EQ(sheet.cell(4, 3).value, "2026-01-05 00:00:00") << "a date cell holds the day, not the time after it";
    EXPECT_EQ(sheet.rowTypes(5), "TNETT") << "a workbook holds no date before 1900";
    // 9007199254740992 is 2^53, which a double holds exactly, so the number must come back
    // unchanged.
    EXPECT_EQ(sheet.cell(5, 1).value.toDouble(), 9007199254740992.0);
    EXPECT_EQ(sheet.rowTexts(5).value(3), "1899-12-31");
    EXPECT_EQ(sheet.rowTypes(6), "");
    EXPECT_EQ(sheet.rowTexts(7), (QStringList{"text in number columns", "n/a", "", "someday"}));
    // The empty note writes no cell, so this row has four cells where row 3 has five.
    EXPECT_EQ(sheet.rowTypes(7), "TTET");
}

TEST_F(GridToExcel, AGridLongerThanAWorkbookIsRefusedBeforeAnythingIsWritten)
{
    exporter.setFileName(QDir(db.folder()).filePath("items.xlsx"));
    // Title, author line, heading and footer leave 1,048,572 of the workbook's 1,048,576 rows.
    db.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1048573) "
            "insert into items (name) select 'P' || i from n");
    show({{.fieldName = "name", .title = "名称"}});
    exporter.ExportGrid();
    // Only the refusal box appears. The pattern also covers any pending file beside the target,
    // which shows that the limit is checked before writing starts.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "记录太多，无法导出：当前有 1048573 条记录，一张工作表最多只能放下 1048572 条。"
                                "请先用快速查询缩小范围，再导出。");
    EXPECT_TRUE(QDir(db.folder()).entryList({"items.xlsx*"}).isEmpty());
}
