#include "ledger/ColumnHiding.h"

#include "gridsvc/DBGrid.h"

#include <initializer_list>

namespace ColumnHiding {
namespace {
// Columns are named by their place in the ledger's definition, so a column the
// user dragged elsewhere is still the one hidden.
void setHidden(DBGrid &grid, std::initializer_list<int> columns, bool hidden)
{
    for (int column : columns)
        grid.setColumnVisible(column, !hidden);
}
} // namespace

void SetCostAndProfitHidden(DBGrid &grid, bool hidden) { setHidden(grid, {4, 8}, hidden); }
void SetCustomerHidden(DBGrid &grid, bool hidden) { setHidden(grid, {11, 12, 13}, hidden); }
} // namespace ColumnHiding
