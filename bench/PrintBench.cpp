// How long the shopkeeper waits for a print-out of the whole ledger with its own
// settings: the first page, every page, and pages written to a PDF file; and
// what the page plans cost in memory.
#include "bench/PrintableLedger.h"
#include "bench/SalesGenerator.h"
#include "gridsvc/DBGrid.h"
#include "gridsvc/print/DBGridPrintSource.h"
#include "gridsvc/print/PrintLayout.h"
#include "gridsvc/print/SheetSink.h"
#include "gridsvc/print/TPrintDBGrid.h"
#include "ledger/LedgerGrid.h"
#include "ledger/LedgerPrint.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/DataSource.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Every call makes a fresh layout over the grid and the prepared print job with no printer, so no
// round reuses pages laid out before.
std::unique_ptr<PrintLayout> layoutOf(const PrintableLedger &ledger)
{
    return std::make_unique<PrintLayout>(std::make_shared<DBGridPrintSource>(ledger.grid), ledger.print.job(),
                                         PageDevice::NoPrinter());
}

void FirstPage(benchmark::State &state)
{
    PrintableLedger ledger(int(state.range(0)));
    for (auto _ : state) {
        auto layout = layoutOf(ledger);
        // step() lays out more and returns false once nothing is left, so the loop ends at the
        // first finished page or at the end of the ledger, whichever comes first.
        while (layout->finishedPages() < 1 && layout->step()) {
        }
        benchmark::DoNotOptimize(layout->pages().data());
    }
}

void AllPages(benchmark::State &state)
{
    PrintableLedger ledger(int(state.range(0)));
    // Memory is sampled once before any layout; grown keeps the largest rise seen after a complete
    // layout.
    const double before = ResidentMegabytes();
    double grown = 0;
    size_t pages = 0;
    for (auto _ : state) {
        auto layout = layoutOf(ledger);
        while (layout->step()) {
        }
        pages = layout->pages().size();
        grown = std::max(grown, ResidentMegabytes() - before);
    }
    state.counters["pages"] = double(pages);
    // The size of one PagePlan object, not a measured figure.
    state.counters["plan_bytes_per_page"] = double(sizeof(PagePlan));
    state.counters["rss_growth_MB"] = grown;
}

// Pages of the laid-out ledger written to a PDF file, one after the other.
void PdfPages(benchmark::State &state)
{
    PrintableLedger ledger(1000000);
    auto layout = layoutOf(ledger);
    const int pages = int(state.range(0));
    // The needed pages are laid out once, outside the timed loop, so only the PDF writing is
    // timed.
    while (layout->finishedPages() < pages && layout->step()) {
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ledger.pdf"));
    double grown = 0;
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        PdfSink sink(path);
        sink.begin(*layout);
        for (int page = 0; page < pages; ++page)
            sink.page(*layout, page);
        // Sampled before end(), so the figure includes what the open sink still holds.
        grown = ResidentMegabytes() - before;
        sink.end(layout.get(), PrintOutcome::Complete);
    }
    // A rate divides the value by elapsed seconds and kInvert flips it: 100 pages in 1 iteration
    // taking 2 s gives 0.1, and 2 / 0.1 = 20 ms per page.
    state.counters["ms_per_page"] = benchmark::Counter(double(pages) * state.iterations() / 1000,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rss_growth_MB"] = grown;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

BENCHMARK(FirstPage)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(AllPages)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfPages)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
