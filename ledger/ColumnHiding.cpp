#include "ledger/ColumnHiding.h"

#include "gridsvc/DBGrid.h"
#include "ledger/LedgerGrid.h"

#include <initializer_list>

namespace ColumnHiding {
namespace {
// Columns are named by their field in the ledger's definition, so a column the user dragged elsewhere is
// still the one hidden.
void setHidden(DBGrid &grid, std::initializer_list<SaleField> fields, bool hidden)
{
    for (SaleField field : fields)
        if (const int column = LedgerGrid::ColumnOf(field); column >= 0)
            grid.setColumnVisible(column, !hidden);
}
} // namespace

void SetCostAndProfitHidden(DBGrid &grid, bool hidden) { setHidden(grid, {SaleField::Cost, SaleField::Profit}, hidden); }
void SetCustomerHidden(DBGrid &grid, bool hidden)
{
    setHidden(grid, {SaleField::Customer, SaleField::Mobile, SaleField::Remark}, hidden);
}
} // namespace ColumnHiding
