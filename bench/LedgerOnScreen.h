// The ledger as the main window holds it: a database of generated sales, every
// sale listed in the ledger grid on screen; and the process's resident memory.
#pragma once
#include "gridsvc/DBGrid.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/DataSource.h"

struct LedgerOnScreen {
    explicit LedgerOnScreen(int sales);

    Connection connection;
    Dataset ledger{connection};
    DataSource source{&ledger};
    DBGrid grid;
};

// Resident memory of the process, from the kernel's own count.
double ResidentMegabytes();
