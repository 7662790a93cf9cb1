// The grid layout file, read at every start: whatever it holds, reading it leaves
// the grid within its limits with the columns filling its width, and the layout
// written from there reads back as the same layout.
#include "fuzz/support/Fuzzing.h"
#include "gridsvc/DBGrid.h"
#include "store/SaleRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

namespace {
// One section name serves the write and both reads, so the second read finds exactly what the
// write produced.
const QString kSection = QStringLiteral("test");

// The per-column order, widths, visibility and sort markers plus the row settings; the defaulted
// comparison checks every one of them, so a single equality covers the whole round trip.
struct Layout {
    std::vector<int> order, widths;
    std::vector<bool> visible;
    std::vector<SortMarker> markers;
    int rowHeight = 0, rowLines = 0;
    bool operator==(const Layout &) const = default;
};

Layout layoutOf(const DBGrid &grid)
{
    Layout layout{.rowHeight = grid.rowHeight(), .rowLines = grid.rowLines()};
    // One entry per column index, in index order, so two layouts compare column by column.
    for (int i = 0; i < grid.columnCount(); ++i) {
        layout.order.push_back(grid.columnAt(i));
        layout.widths.push_back(grid.columnWidth(i));
        layout.visible.push_back(grid.isColumnVisible(i));
        layout.markers.push_back(grid.sortMarker(i));
    }
    return layout;
}

// A grid like the ledger's: fourteen columns fitted to its width.
std::unique_ptr<DBGrid> ledgerLikeGrid()
{
    auto grid = std::make_unique<DBGrid>();
    grid->setObjectName(QStringLiteral("DBGrid1"));
    std::vector<GridColumn> columns;
    std::vector<int> widths;
    for (SaleField field : SaleRecord::ListedFields()) {
        columns.push_back({.fieldName = SaleRecord::Name(field), .title = SaleRecord::Name(field)});
        widths.push_back(SaleRecord::Column(field).width);
    }
    grid->setColumns(columns, widths);
    // The fixed size and the show give the viewport a concrete width, which is the width the fill
    // check later compares against.
    grid->resize(929, 400);
    grid->show();
    return grid;
}

void checkWithin(const QString &what, int value, int least, int most)
{
    Fuzzing::Check(value >= least && value <= most, QStringLiteral("%1 is %2").arg(what).arg(value));
}

void checkWithinLimits(const DBGrid &grid)
{
    // Only visible columns count toward the fill; hidden ones may keep any width within the
    // limits.
    int filled = 0;
    for (int i = 0; i < grid.columnCount(); ++i) {
        checkWithin(QStringLiteral("the width of column %1").arg(i), grid.columnWidth(i), 1, DBGrid::kMaxColumnWidth);
        filled += grid.isColumnVisible(i) ? grid.columnWidth(i) : 0;
    }
    const int available = grid.view()->viewport()->width();
    // A layout that hides every column fills nothing, so zero is accepted as well as the exact
    // viewport width.
    Fuzzing::Check(filled == available || filled == 0,
                   QStringLiteral("the columns fill %1 of %2 pixels").arg(filled).arg(available));
    checkWithin(QStringLiteral("the row height"), grid.rowHeight(), 0, DBGrid::kMaxRowHeight);
    checkWithin(QStringLiteral("the number of lines per row"), grid.rowLines(), 0, DBGrid::kMaxRowLines);
    // The stored row height may be 0, but the height a data row actually gets must be at least 1.
    checkWithin(QStringLiteral("the height of a row"), grid.dataRowHeight(), 1, DBGrid::kMaxRowHeight);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzzing::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The folder is static so it lives across inputs; truncating the file keeps an earlier, longer
    // input from leaking into this one.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pelvo.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    // A fresh grid for each input, so nothing read from an earlier input carries over.
    auto grid = ledgerLikeGrid();
    grid->ReadLayoutIni(path, kSection, DBGrid::kRestoreAll);
    checkWithinLimits(*grid);

    const Layout read = layoutOf(*grid);
    grid->WriteLayoutIni(path, kSection, DBGrid::SectionKeys::Keep);
    grid->ReadLayoutIni(path, kSection, DBGrid::kRestoreAll);
    Fuzzing::Check(layoutOf(*grid) == read, QStringLiteral("the layout written does not read back the same"));
    // Deleting the grid and then delivering deferred deletions releases objects queued with
    // deleteLater, so memory does not build up across inputs.
    grid.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
