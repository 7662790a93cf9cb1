#include "bench/LedgerOnScreen.h"

#include "bench/SalesGenerator.h"
#include "ledger/LedgerGrid.h"

LedgerOnScreen::LedgerOnScreen(int sales)
    : connection(SalesGenerator::DatabaseWith(sales, QStringLiteral(BENCH_DATA_DIR)))
{
    LedgerGrid::Configure(grid, source);
    grid.resize(929, 455);
    grid.show();
    LedgerGrid::ListAllRecords(ledger);
}
