// How long the shopkeeper waits for a print-out of the whole ledger with its own
// settings: the first page, every page, and pages written to a PDF file; and
// what the page plans cost in memory.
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

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Resident memory of the process, from the kernel's own count.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The listed ledger in its grid, with the main window's print settings.
struct PrintableLedger {
    explicit PrintableLedger(int sales)
        : connection(SalesGenerator::DatabaseWith(sales, QStringLiteral(BENCH_DATA_DIR)))
    {
        LedgerGrid::Configure(grid, source);
        grid.resize(929, 455);
        grid.show();
        LedgerGrid::ListAllRecords(ledger);
        LedgerPrint::Configure(print, QStringLiteral("Tallywick http://www.brenlow.com"));
        LedgerPrint::Prepare(print, grid);
    }
    std::unique_ptr<PrintLayout> layout() const
    {
        return std::make_unique<PrintLayout>(std::make_shared<DBGridPrintSource>(grid), print.job(),
                                             PageDevice::NoPrinter());
    }
    Connection connection;
    Dataset ledger{connection};
    DataSource source{&ledger};
    DBGrid grid;
    TPrintDBGrid print;
};

void FirstPage(benchmark::State &state)
{
    PrintableLedger ledger(int(state.range(0)));
    for (auto _ : state) {
        auto layout = ledger.layout();
        while (layout->finishedPages() < 1 && layout->step()) {
        }
        benchmark::DoNotOptimize(layout->pages().data());
    }
}

void AllPages(benchmark::State &state)
{
    PrintableLedger ledger(int(state.range(0)));
    const double before = residentMegabytes();
    double grown = 0;
    size_t pages = 0;
    for (auto _ : state) {
        auto layout = ledger.layout();
        while (layout->step()) {
        }
        pages = layout->pages().size();
        grown = std::max(grown, residentMegabytes() - before);
    }
    state.counters["pages"] = double(pages);
    state.counters["plan_bytes_per_page"] = double(sizeof(PagePlan));
    state.counters["rss_growth_MB"] = grown;
}

// Pages of the laid-out ledger written to a PDF file, one after the other.
void PdfPages(benchmark::State &state)
{
    PrintableLedger ledger(1000000);
    auto layout = ledger.layout();
    const int pages = int(state.range(0));
    while (layout->finishedPages() < pages && layout->step()) {
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ledger.pdf"));
    double grown = 0;
    for (auto _ : state) {
        const double before = residentMegabytes();
        PdfSink sink(path);
        sink.begin(*layout);
        for (int page = 0; page < pages; ++page)
            sink.page(*layout, page);
        grown = residentMegabytes() - before;
        sink.end(layout.get(), PrintOutcome::Complete);
    }
    state.counters["ms_per_page"] = benchmark::Counter(double(pages) * state.iterations() / 1000,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rss_growth_MB"] = grown;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

BENCHMARK(FirstPage)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(AllPages)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PdfPages)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
