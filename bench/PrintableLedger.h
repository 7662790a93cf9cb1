// The generated ledger listed in its grid, with the main window's print
// component set up as the print command sets it up, for the printing and
// preview benchmarks; and the process's resident memory.
#pragma once
#include "gridsvc/DBGrid.h"
#include "gridsvc/print/TPrintDBGrid.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/DataSource.h"

struct PrintableLedger {
    explicit PrintableLedger(int sales);
    Connection connection;
    Dataset ledger{connection};
    DataSource source{&ledger};
    DBGrid grid;
    TPrintDBGrid print;
};

// Resident memory of the process, from the kernel's own count.
double ResidentMegabytes();
