// A backup of a million sales (about 110 MB) as the program makes it: the time
// from start to the checked copy in place, and, with the window's own connection
// open and a sale added every 100 ms on the window's thread, the longest gap
// between two turns of the event loop while the backup runs (with and without
// the window's own sale adds) and the longest a sale takes to add.
#include "bench/SalesGenerator.h"

#include "backup/AutomaticBackup.h"
#include "backup/BackupFolder.h"
#include "backup/BackupSettings.h"
#include "backup/LedgerBackup.h"
#include "platform/Clock.h"
#include "store/SaleQueries.h"
#include "store/Tdmfm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {
double millisecondsSince(const QElapsedTimer &clock) { return clock.nsecsElapsed() / 1e6; }

// A copy of the generated ledger in a folder of its own beside the generated
// ones (the same disk, not a temporary folder in memory), as the program keeps it.
class ShopFolder {
public:
    explicit ShopFolder(int sales)
    {
        const QString source = SalesGenerator::DatabaseWith(sales, QStringLiteral(BENCH_DATA_DIR));
        m_folder = std::make_unique<QTemporaryDir>(QStringLiteral(BENCH_DATA_DIR "/backup-XXXXXX"));
        if (!m_folder->isValid() || !QFile::copy(source, database()))
            std::abort();
        Connection program(database()); // the program's own log mode
        settings.folder = m_folder->filePath(QStringLiteral("backups"));
    }

    QString database() const { return m_folder->filePath(QStringLiteral("data.db")); }
    // Only the backups go: the folder's other files are never touched.
    void removeBackups() const { BackupFolder(settings.folder, database(), BackupFolder::Kind::Backup).keepNewest(0); }

    BackupSettings settings;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void BackupTime(benchmark::State &state)
{
    const ShopFolder shop(int(state.range(0)));
    QString made;
    for (auto _ : state) {
        shop.removeBackups();
        made = LedgerBackup::Make(shop.database(), shop.settings, Clock::Now());
    }
    state.counters["database_MB"] = QFileInfo(shop.database()).size() / 1e6;
    state.counters["backup_MB"] = QFileInfo(made).size() / 1e6;
}

void WindowDuringBackup(benchmark::State &state)
{
    const ShopFolder shop(int(state.range(0)));
    Tdmfm program(shop.database());
    for (auto _ : state) {
        shop.removeBackups();
        AutomaticBackup backup(shop.database(), shop.settings);
        QElapsedTimer took, sinceTick, sinceHandler, sinceSale;
        double longestGap = 0, longestWait = 0, longestSale = 0;
        int sales = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, millisecondsSince(sinceTick));
            longestWait = std::max(longestWait, millisecondsSince(sinceHandler));
            sinceTick.restart();
            if (sinceSale.elapsed() >= 100) {
                QElapsedTimer adding;
                adding.start();
                program.ADOConnection1.execute(SaleQueries::Insert({.name = QStringLiteral("钢笔"), .quantity = 1}));
                longestSale = std::max(longestSale, millisecondsSince(adding));
                ++sales;
                sinceSale.restart();
            }
            sinceHandler.restart();
        });
        bool ended = false;
        QObject::connect(&backup, &AutomaticBackup::finished, [&] { ended = true; });
        took.start();
        sinceTick.start();
        sinceHandler.start();
        sinceSale.start();
        tick.start(1);
        backup.startIfDue();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.counters["backup_ms"] = millisecondsSince(took);
        state.counters["longest_loop_gap_ms"] = longestGap;
        state.counters["longest_wait_ms"] = longestWait; // the gap less the window's own sale adds
        state.counters["longest_sale_add_ms"] = longestSale;
        state.counters["sales_added"] = sales;
    }
}

BENCHMARK(BackupTime)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WindowDuringBackup)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
