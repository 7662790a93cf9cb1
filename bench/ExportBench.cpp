// How long the shopkeeper waits for "导 出" on a ledger that nearly fills a
// sheet: 65,000 sales written to an .xls file, with the progress window shown.
#include "bench/LedgerOnScreen.h"
#include "gridsvc/TDBGridToExcel.h"
#include "platform/Desktop.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
void ExportLedger(benchmark::State &state)
{
    LedgerOnScreen screen(int(state.range(0)));

    // Replace the file of the previous round without asking, and open nothing.
    MessageBoxes::SetAnswerer([](const MessageBoxRequest &) { return QMessageBox::Yes; });
    Desktop::SetOpener([](const QUrl &) {});
    QTemporaryDir folder;
    TDBGridToExcel exporter;
    exporter.setTitleName(QStringLiteral("销售统计报表"));
    exporter.setUserName(QStringLiteral("Tallywick"));
    exporter.setDBGrid(&screen.grid);
    exporter.setShowProgress(state.range(1) != 0);
    exporter.setFileName(folder.filePath(QStringLiteral("ledger.xls")));
    for (auto _ : state)
        exporter.ExportGrid();
    state.counters["file_MB"] = double(QFileInfo(exporter.fileName()).size()) / 1e6;
    MessageBoxes::SetAnswerer(nullptr);
    Desktop::SetOpener(nullptr);
}

BENCHMARK(ExportLedger)->ArgNames({"sales", "progress"})->Args({65000, 1})->Args({65000, 0})
    ->Unit(benchmark::kMillisecond);
} // namespace
