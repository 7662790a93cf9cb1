// Keeps what a customer at the counter should not see off the ledger grid: the
// purchase prices and profits, or the customers' details.
#pragma once

class DBGrid;

namespace ColumnHiding {
void SetCostAndProfitHidden(DBGrid &grid, bool hidden);
void SetCustomerHidden(DBGrid &grid, bool hidden);
} // namespace ColumnHiding
