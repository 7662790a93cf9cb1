// The generated ledger listed in its grid, with the main window's print
// component set up as the print command sets it up, for the printing and
// preview benchmarks.
#pragma once
#include "bench/LedgerOnScreen.h"
#include "gridsvc/print/TPrintDBGrid.h"

struct PrintableLedger : LedgerOnScreen {
    explicit PrintableLedger(int sales);
    TPrintDBGrid print;
};
