// Saving the ledger grid's layout from its context menu and reading it back,
// also at start; hand-edited and missing values; a file that cannot be written.
#include "app/LayoutFile.h"
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "ledger/LedgerGrid.h"
#include "tests/support/AppFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>

namespace {
// These are the ledger column indexes used below; kSpec is the Model column.
const int kName = LedgerGrid::ColumnOf(SaleField::Name);
const int kCode = LedgerGrid::ColumnOf(SaleField::Code);
const int kSpec = LedgerGrid::ColumnOf(SaleField::Model);
const int kProfit = LedgerGrid::ColumnOf(SaleField::Profit);
const int kDate = LedgerGrid::ColumnOf(SaleField::Date);
const int kCustomer = LedgerGrid::ColumnOf(SaleField::Customer);
const int kMobile = LedgerGrid::ColumnOf(SaleField::Mobile);
const int kRemark = LedgerGrid::ColumnOf(SaleField::Remark);

struct GridLayout : AppFixture {
    QString path() const { return LayoutFile::Path(); }
    // These are the context menu's actions: N2 saves the layout and N3 reads it back.
    void save() { main().N2->trigger(); }
    void read() { main().N3->trigger(); }
    void writeFile(const QByteArray &text)
    {
        // Creates the layout folder first so the file can be opened; a failed ASSERT ends only
        // this helper, not the case that called it.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QStringList fileLines() const
    {
        QFile file(path());
        // Empty lines are dropped, so a blank separator in the file is not counted, and a missing
        // file gives an empty list.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }
    // Column indexes from left to right.
    std::vector<int> order() const
    {
        // columnAt maps a left-to-right position to a column index.
        std::vector<int> columns;
        for (int position = 0; position < grid().columnCount(); ++position)
            columns.push_back(grid().columnAt(position));
        return columns;
    }
    std::vector<int> widths() const
    {
        std::vector<int> result;
        for (int i = 0; i < grid().columnCount(); ++i)
            result.push_back(grid().columnWidth(i));
        return result;
    }
    int filledWidth() const
    {
        int sum = 0;
        for (int i = 0; i < grid().columnCount(); ++i)
            sum += grid().isColumnVisible(i) ? grid().columnWidth(i) : 0;
        return sum;
    }
};

// Moves one column index to a new place and shifts the rest; for example, moving 3 to place 1 in
// {0, 1, 2, 3} gives {0, 3, 1, 2}. The column must be in the list.
std::vector<int> movedTo(std::vector<int> columns, int column, int position)
{
    columns.erase(std::find(columns.begin(), columns.end(), column));
    columns.insert(columns.begin() + position, column);
    return columns;
}

// These are the fourteen columns in definition order, each standing at its own index.
const std::vector<int> kDefinitionOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
} // namespace

TEST_F(GridLayout, SaveWritesEveryColumnInItsOrderAndThenTheGrid)
{
    startLoggedIn();
    grid().moveColumn(kSpec, 0);
    grid().setSortMarker(kProfit, SortMarker::smDown);
    save();
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.lastText().toStdString();
    const QStringList lines = fileLines();
    // The file holds one section line, fourteen column lines in left-to-right order, and the
    // grid's own line.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0], "[test]");
    const QStringList keys{"DBGrid1.d", "DBGrid1.a", "DBGrid1.b", "DBGrid1.c", "DBGrid1.1", "DBGrid1.2", "DBGrid1.3",
                           "DBGrid1.6", "DBGrid1.4", "DBGrid1.5", "DBGrid1.day1", "DBGrid1.e", "DBGrid1.f", "DBGrid1.z"};
    for (int position = 0; position < keys.size(); ++position) {
        const int column = grid().columnAt(position);
        const int marker = column == kProfit ? 1 : 0;
        // Each entry holds position, width, sort marker, 1, the marker again, 7 and 0; only the
        // descending profit column has marker 1.
        EXPECT_EQ(lines[position + 1], QStringLiteral("%1=%2,%3,%4,1,%4,7,0")
                                           .arg(keys[position]).arg(position).arg(grid().columnWidth(column)).arg(marker));
    }
    // (Default) holds row height and lines per row, both 0, which means automatic.
    EXPECT_EQ(lines[15], "(Default)=0,0");
}

TEST_F(GridLayout, MovedColumnReturnsToItsSavedPlaceWithItsWidth)
{
    startLoggedIn();
    const std::vector<int> savedWidths = widths();
    save();
    grid().moveColumn(kSpec, 0);
    ASSERT_EQ(grid().columnPosition(kSpec), 0);
    read();
    // Reading moves the model column back to its saved place, which restores definition order, and
    // restores each width.
    EXPECT_EQ(order(), kDefinitionOrder);
    EXPECT_EQ(widths(), savedWidths);
    EXPECT_EQ(filledWidth(), grid().view()->viewport()->width());
}

TEST_F(GridLayout, HiddenColumnComesBackHiddenAndShowsAgainAtItsWidth)
{
    startLoggedIn();
    grid().setColumnVisible(kProfit, false);
    save();
    grid().setColumnVisible(kProfit, true);
    read();
    EXPECT_FALSE(grid().isColumnVisible(kProfit));
    // A hidden column keeps its position; showing it again gives it a usable width while the
    // others shrink so the row still fills the view.
    EXPECT_EQ(grid().columnPosition(kProfit), kProfit);
    EXPECT_EQ(filledWidth(), grid().view()->viewport()->width());
    grid().setColumnVisible(kProfit, true);
    EXPECT_GT(grid().columnWidth(kProfit), 20);
    EXPECT_EQ(filledWidth(), grid().view()->viewport()->width());
}

TEST_F(GridLayout, SortMarkersComeBackWithoutReorderingAndTheLastStoredOneWins)
{
    db.insertSale({.category = "A", .profit = 1});
    db.insertSale({.category = "B", .profit = 2});
    startLoggedIn();
    writeFile("[test]\nDBGrid1.4=8,50,1\nDBGrid1.day1=10,50,2\n");
    // Both entries carry a marker, and only the one stored later survives; setting markers does
    // not reorder the rows, so the categories stay as listed.
    read();
    EXPECT_EQ(grid().sortMarker(kProfit), SortMarker::smNone);
    EXPECT_EQ(grid().sortMarker(kDate), SortMarker::smUp);
    EXPECT_EQ(gridColumn(LedgerGrid::ColumnOf(SaleField::Category)), (QStringList{"A", "B"}));
}

TEST_F(GridLayout, HandEditedValuesApplyWordByWord)
{
    struct Case {
        const char *name;
        QByteArray file;
        std::vector<int> order; // expected, from the definition order
        int unchangedWidth;     // a column whose width must stay
    };
    // A column without an entry claims the place it stands in.
    const Case cases[] = {
        {"a place and a word that is not a number", "DBGrid1.b=2,abc\n", movedTo(kDefinitionOrder, kName, 2), kName},
        {"an earlier column claims the same place", "DBGrid1.a=2\nDBGrid1.b=2,abc\n",
         movedTo(kDefinitionOrder, 0, 2), kName},
        {"two columns claim the leftmost place", "DBGrid1.a=1\nDBGrid1.b=0\nDBGrid1.z = 0 \n",
         movedTo(kDefinitionOrder, kName, 0), kRemark},
        {"no number at all", "DBGrid1.c=x,abc\n", kDefinitionOrder, kCode},
    };
    startLoggedIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> before = widths();
        writeFile("[test]\n" + c.file);
        read();
        EXPECT_EQ(order(), c.order);
        // In a new order the columns share out the width again, a pixel either way.
        EXPECT_NEAR(grid().columnWidth(c.unchangedWidth), before[size_t(c.unchangedWidth)], 1);
        // Removing the file and moving each column back to its own index returns the grid to
        // definition order for the next case.
        QFile::remove(path());
        for (int position = 0; position < grid().columnCount(); ++position)
            grid().moveColumn(int(position), position);
    }
}

TEST_F(GridLayout, FewerThanSevenNumbersRestoreOnlyTheFieldsPresent)
{
    startLoggedIn();
    grid().setSortMarker(kProfit, SortMarker::smUp);
    grid().setColumnVisible(kMobile, false);
    const int profitWidth = grid().columnWidth(kProfit);
    // Two numbers set only position and width, and one number sets only position; each entry names
    // the position its column already holds, so the order stays while marker and visibility keep
    // their earlier values.
    writeFile("[test]\nDBGrid1.4=8,200\nDBGrid1.f=12\n");
    read();
    // The width of 200 from the file took effect.
    EXPECT_GT(grid().columnWidth(kProfit), profitWidth * 2);
    EXPECT_EQ(grid().sortMarker(kProfit), SortMarker::smUp);
    EXPECT_FALSE(grid().isColumnVisible(kMobile));
    EXPECT_EQ(order(), kDefinitionOrder);
}

TEST_F(GridLayout, MissingFileOrSectionSetsOnlyRowHeightAndLinesToAutomatic)
{
    startLoggedIn();
    // An empty byte array stands for no file at all; the second file has a layout only under
    // another section.
    for (const QByteArray &file : {QByteArray(), QByteArray("[other]\nDBGrid1.d=0\n(Default)=40,2\n")}) {
        QFile::remove(path());
        if (!file.isEmpty())
            writeFile(file);
        grid().setRowHeight(30);
        grid().setRowLines(2);
        grid().moveColumn(kSpec, 0);
        grid().setColumnVisible(kMobile, false);
        const std::vector<int> widthsBefore = widths();
        read();
        // Row height and lines per row return to 0, which means automatic, while order, visibility
        // and widths stay as set just before.
        EXPECT_EQ(grid().rowHeight(), 0);
        EXPECT_EQ(grid().rowLines(), 0);
        EXPECT_EQ(order(), movedTo(kDefinitionOrder, kSpec, 0));
        EXPECT_FALSE(grid().isColumnVisible(kMobile));
        EXPECT_EQ(widths(), widthsBefore);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(GridLayout, SaveKeepsOtherKeysAndReplacesItsOwnWhereTheyStand)
{
    // The file has a foreign section before and one after, an unknown entry in its own section,
    // and two entries that this grid writes.
    writeFile("[other]\nDBGrid1.a=keep\n[test]\nDBGrid1.gone=5,5,5,5,5,5,5\nDBGrid1.b=9,9\n(Default)=1,1\n\n[after]\nx=1\n");
    startLoggedIn();
    grid().setRowHeight(0);
    grid().setRowLines(0);
    save();
    const QStringList lines = fileLines();
    // The 21 lines are the kept lines, the b and (Default) entries rewritten in place, the 13
    // remaining columns appended after them, and the later section: 4 + 2 + 13 + 2 = 21.
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"[other]", "DBGrid1.a=keep", "[test]", "DBGrid1.gone=5,5,5,5,5,5,5"}));
    // The read at start already put "商品名称" at position 9.
    EXPECT_TRUE(lines[4].startsWith("DBGrid1.b=9,"));
    EXPECT_EQ(lines[5], "(Default)=0,0");
    // DBGrid1.a=keep lies in another section and is left untouched, so this section gets its own a
    // entry.
    EXPECT_TRUE(lines[6].startsWith("DBGrid1.a=0,"));
    EXPECT_TRUE(lines[18].startsWith("DBGrid1.z=13,"));
    EXPECT_EQ(lines.mid(19), (QStringList{"[after]", "x=1"}));
}

TEST_F(GridLayout, LayoutIsReadBeforeTheFirstListing)
{
    db.insertSampleSales(3);
    // a at place 3 and d at place 0 put column 0 at position 3 and the model column first, and
    // (Default) sets row height 30.
    writeFile("[test]\nDBGrid1.a=3\nDBGrid1.d=0\n(Default)=30,0\n");
    start();
    EXPECT_EQ(grid().columnPosition(kSpec), 0);
    EXPECT_EQ(grid().columnPosition(0), 3);
    EXPECT_EQ(grid().rowHeight(), 30);
    // start() runs the application without logging in, so the layout applies to a grid that is
    // still empty.
    EXPECT_EQ(grid().view()->model()->rowCount(), 0) << "nothing is listed before the login";
}

TEST_F(GridLayout, FileThatCannotBeWrittenShowsTheErrorAndWritesNothing)
{
    startLoggedIn();
    const QString folder = QFileInfo(path()).absolutePath();
    // A folder where the file should be, and a file where its folder should be.
    const std::function<void()> blockers[] = {
        [&] { QDir().mkpath(path()); },
        [&] {
            QDir(folder).removeRecursively();
            QFile file(folder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        },
    };
    for (const auto &block : blockers) {
        block();
        // The boxes are cleared each round, so the count of one checks only this save.
        boxes.clear();
        save();
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.lastText(), "Unable to write to " + path());
        EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes.boxes()[0].caption, "Tallywick");
        // No file may be left at the path, whichever blocker stopped the save.
        EXPECT_FALSE(QFileInfo(path()).isFile());
    }
}

TEST_F(GridLayout, OutsizedValuesAreCutToTheGridsLimits)
{
    struct Case {
        const char *name;
        QByteArray file;
    };
    // Each case puts one value far past what the grid allows, including the width of a column
    // saved hidden.
    const Case cases[] = {
        {"lines per row", "(Default)=0,200000000\n"},
        {"row height", "(Default)=2147483647,0\n"},
        {"a column's width", "DBGrid1.a=0,2147483647\nDBGrid1.b=1,2147483647\n"},
        {"a hidden column's width", "DBGrid1.a=0,2147483647,0,0\nDBGrid1.b=1,2147483647,0,0\n"},
    };
    startLoggedIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[test]\n" + c.file);
        read();
        for (int i = 0; i < grid().columnCount(); ++i) {
            EXPECT_LE(grid().columnWidth(i), DBGrid::kMaxColumnWidth) << i;
            // Showing every column before the width check lets the cut widths of columns read as
            // hidden take part in filling the view.
            grid().setColumnVisible(i, true);
        }
        EXPECT_EQ(filledWidth(), grid().view()->viewport()->width());
        EXPECT_LE(grid().rowHeight(), DBGrid::kMaxRowHeight);
        EXPECT_LE(grid().rowLines(), DBGrid::kMaxRowLines);
        // The row height actually drawn must stay positive and within the limit.
        EXPECT_GT(grid().dataRowHeight(), 0);
        EXPECT_LE(grid().dataRowHeight(), DBGrid::kMaxRowHeight);
    }
}
