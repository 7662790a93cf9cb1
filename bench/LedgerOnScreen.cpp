/*
 * Builds the benchmark ledger by opening the generated database, configuring and showing the grid,
 * then listing every sale in it, and reads the process's resident memory from /proc.
 */
#include "bench/LedgerOnScreen.h"

#include "bench/SalesGenerator.h"
#include "ledger/LedgerGrid.h"

#include <QFile>

LedgerOnScreen::LedgerOnScreen(int sales)
    : connection(SalesGenerator::DatabaseWith(sales, QStringLiteral(BENCH_DATA_DIR)))
{
    LedgerGrid::Configure(grid, source);
    grid.resize(929, 455);
    grid.show();
    LedgerGrid::ListAllRecords(ledger);
}

double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
