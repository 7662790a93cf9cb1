/*
 * Sets up the print component on top of the listed ledger grid.
 */
#include "bench/PrintableLedger.h"

#include "ledger/LedgerPrint.h"

PrintableLedger::PrintableLedger(int sales) : LedgerOnScreen(sales)
{
    LedgerPrint::Configure(print, QStringLiteral("Tallywick http://www.brenlow.com"));
    LedgerPrint::Prepare(print, grid);
}
