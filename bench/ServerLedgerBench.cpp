// The ledger on a PostgreSQL server of its own (tools/test-postgres), beside the
// floor no listing from it can beat: a bare libpq scan of every column of every
// row that keeps nothing. And the time a sale takes to add while another till
// adds sales in a loop.
#include "bench/SalesGenerator.h"
#include "store/AppendTable.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/LedgerCopy.h"
#include "store/SaleQueries.h"
#include "tests/support/TestServer.h"

#include <QMap>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// A server database holding the generated ledger of that many sales, made once a run.
QString databaseFor(const benchmark::State &state)
{
    static QMap<int, QString> made;
    const int count = int(state.range(0));
    if (!made.contains(count)) {
        const QString address = TestServer::Shared().socketAddress(TestServer::Shared().createDatabase());
        LedgerCopy::ToServer(SalesGenerator::DatabaseWith(count, QStringLiteral(BENCH_DATA_DIR)), address);
        PGconn *conn = PQconnectdb(address.toUtf8().constData());
        PQclear(PQexec(conn, "vacuum analyze data"));
        PQfinish(conn);
        made.insert(count, address);
    }
    return made.value(count);
}

void ServerBareScan(benchmark::State &state)
{
    PGconn *conn = PQconnectdb(databaseFor(state).toUtf8().constData());
    for (auto _ : state) {
        PQsendQuery(conn, "select * from data");
        PQsetSingleRowMode(conn);
        int64_t bytes = 0;
        while (PGresult *row = PQgetResult(conn)) {
            if (PQntuples(row) == 1) // the last result ends the rows and holds none
                for (int i = 0; i < PQnfields(row); ++i) {
                    benchmark::DoNotOptimize(PQgetvalue(row, 0, i));
                    bytes += PQgetlength(row, 0, i);
                }
            PQclear(row);
        }
        benchmark::DoNotOptimize(bytes);
    }
    PQfinish(conn);
}

// The ledger listed anew, as after every sale, with the memory its result holds.
void listLedger(benchmark::State &state, const QString &location)
{
    Connection connection(location);
    Dataset ledger(connection);
    ledger.setSql(SaleQueries::All());
    for (auto _ : state) {
        ledger.close();
        ledger.open();
        ledger.last();
    }
    state.counters["bytes_per_row"] = double(ledger.memoryBytes()) / double(state.range(0));
}

void ServerListing(benchmark::State &state) { listLedger(state, databaseFor(state)); }

// The same listing from the file, for the memory per row beside the server's.
void FileListing(benchmark::State &state)
{
    listLedger(state, SalesGenerator::DatabaseWith(int(state.range(0)), QStringLiteral(BENCH_DATA_DIR)));
}

Sale aSale(int i)
{
    return {.category = "文具", .name = "钢笔", .cost = 10, .price = 12.5, .quantity = i % 5 + 1,
            .total = 12.5 * (i % 5 + 1), .profit = 2.5 * (i % 5 + 1), .owed = 0, .date = "2026-12-12"};
}

// One till adds sales as the entry panel does, while another adds in a loop.
void TwoTillsAdding(benchmark::State &state)
{
    const QString address = TestServer::Shared().socketAddress(TestServer::Shared().createDatabase());
    Connection till(address);
    AppendTable sales(till);
    sales.setTableName(QStringLiteral("data"));
    sales.open();

    std::atomic<bool> stop{false};
    std::atomic<int64_t> otherAdds{0}, otherNanoseconds{0};
    std::thread other([&] {
        Connection otherTill(address);
        for (int i = 0; !stop; ++i) {
            const auto start = std::chrono::steady_clock::now();
            otherTill.execute(SaleQueries::Insert(aSale(i)));
            otherNanoseconds += (std::chrono::steady_clock::now() - start).count();
            ++otherAdds;
        }
    });
    int i = 0;
    for (auto _ : state) {
        const Sale sale = aSale(i++);
        sales.append();
        for (const SaleColumn &column : SaleRecord::Columns())
            sales.setFieldValue(QString::fromLatin1(column.name), sale.value(column.field));
        sales.post();
    }
    stop = true;
    other.join();
    state.counters["other_till_us"] = double(otherNanoseconds) / 1000.0 / double(std::max<int64_t>(1, otherAdds));
    state.counters["other_till_adds"] = double(otherAdds);
}

#define LEDGER_SIZES ->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(ServerBareScan) LEDGER_SIZES;
BENCHMARK(ServerListing) LEDGER_SIZES;
BENCHMARK(FileListing) LEDGER_SIZES;
BENCHMARK(TwoTillsAdding)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
