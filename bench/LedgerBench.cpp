// How the ledger copes with a shop's whole history, measured beside the floor no
// listing can beat: a bare scan of every column of every row that keeps nothing.
#include "bench/SalesGenerator.h"
#include "gridsvc/DBGrid.h"
#include "gridsvc/DBGridSumList.h"
#include "ledger/LedgerGrid.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/DataSource.h"
#include "store/SaleQueries.h"
#include "store/SqliteStatement.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString databaseFor(const benchmark::State &state)
{
    return SalesGenerator::DatabaseWith(int(state.range(0)), QStringLiteral(BENCH_DATA_DIR));
}



// The ledger as the main window holds it: its query shown in the ledger grid.
struct LedgerOnScreen {
    explicit LedgerOnScreen(const benchmark::State &state) : connection(databaseFor(state))
    {
        LedgerGrid::Configure(grid, source);
        grid.resize(929, 455);
        grid.show();
    }
    Connection connection;
    Dataset ledger{connection};
    DataSource source{&ledger};
    DBGrid grid;
};

void BareScan(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(databaseFor(state).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        SqliteStatement scan(db, Sql("select * from data"));
        sqlite3_stmt *s = scan.handle();
        const int columns = scan.columnCount();
        int64_t bytes = 0;
        while (scan.step()) {
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(s, i)) {
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(s, i)); break;
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, i)); break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(s, i));
                    bytes += sqlite3_column_bytes(s, i);
                    break;
                default: break;
                }
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
}

// The ledger query with every sale fetched once.
struct ListedLedger {
    explicit ListedLedger(const benchmark::State &state) : connection(databaseFor(state))
    {
        ledger.setSql(SaleQueries::All());
        ledger.open();
    }
    Connection connection;
    Dataset ledger{connection};
};

// The ledger listed anew, as after every sale: the listing before it has left its
// room behind. "ColdListing" is the first listing of a run.
void Listing(benchmark::State &state)
{
    ListedLedger listed(state);
    Dataset &ledger = listed.ledger;
    for (auto _ : state) {
        ledger.close();
        ledger.open();
        ledger.last();
    }
    // Every buffer the fetched result holds, counted by its allocated size.
    state.counters["bytes_per_row"] = double(ledger.memoryBytes()) / double(state.range(0));
}

void ColdListing(benchmark::State &state)
{
    Connection connection(databaseFor(state));
    for (auto _ : state) {
        auto ledger = std::make_unique<Dataset>(connection);
        ledger->setSql(SaleQueries::All());
        ledger->open();
        ledger->last();
        state.PauseTiming(); // freeing the result is not part of the listing
        ledger.reset();
        state.ResumeTiming();
    }
}

void Sort(benchmark::State &state, const QString &field)
{
    ListedLedger listed(state);
    Dataset &ledger = listed.ledger;
    for (auto _ : state) {
        state.PauseTiming();
        ledger.setSort(QString()); // back to the fetched order
        state.ResumeTiming();
        ledger.setSort(field + QStringLiteral(" DESC"));
    }
}

void SortNumber(benchmark::State &state) { Sort(state, SaleRecord::Name(SaleField::Profit)); }
void SortText(benchmark::State &state) { Sort(state, SaleRecord::Name(SaleField::Name)); }

// The footer's full recount (record count and the three sums) of a listed ledger,
// as it runs after every listing.
void FooterRecount(benchmark::State &state)
{
    LedgerOnScreen screen(state);
    LedgerGrid::ListAllRecords(screen.ledger);
    for (auto _ : state)
        screen.grid.sumList().RecomputeTotals();
}

// The listing as the shopkeeper waits for it: fetched, shown in the grid, last row current.
void ListingInGrid(benchmark::State &state)
{
    LedgerOnScreen screen(state);
    for (auto _ : state) {
        LedgerGrid::ListAllRecords(screen.ledger);
        QCoreApplication::processEvents();
    }
}

// One page down and a repaint of the rows in view, as the scroll bar moves.
void ScrollGridPage(benchmark::State &state)
{
    LedgerOnScreen screen(state);
    LedgerGrid::ListAllRecords(screen.ledger);
    QTableView *view = screen.grid.view();
    QScrollBar *bar = view->verticalScrollBar();
    QPixmap canvas(view->viewport()->size());
    int value = 0;
    for (auto _ : state) {
        value = (value + bar->pageStep()) % std::max(1, bar->maximum());
        bar->setValue(value);
        view->viewport()->render(&canvas);
    }
}

#define LEDGER_SIZES ->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BareScan) LEDGER_SIZES;
BENCHMARK(Listing) LEDGER_SIZES;
BENCHMARK(ColdListing) LEDGER_SIZES;
BENCHMARK(FooterRecount) LEDGER_SIZES;
BENCHMARK(SortNumber) LEDGER_SIZES;
BENCHMARK(SortText) LEDGER_SIZES;
BENCHMARK(ListingInGrid)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollGridPage)->Arg(1000000)->Unit(benchmark::kMillisecond);
} // namespace
