// The ledger grid: every sale in fourteen columns with a footer of totals, the
// all-records listing, and sorting by a click on a column title.
#pragma once
#include "gridsvc/GridColumn.h"
#include "store/SaleRecord.h"

#include <vector>

class DataSource;
class Dataset;
class DBGrid;

namespace LedgerGrid {
// The grid column (its index in the definition, wherever the user dragged it)
// that shows the field; -1 for a field the ledger does not list.
int ColumnOf(SaleField field);
// The ledger's columns, as defined (left to right, before any layout is applied),
// with their colours and footers.
std::vector<GridColumn> Columns();
// Their widths in pixels before the grid stretches them.
std::vector<int> Widths();
// Gives the grid the ledger's columns, fonts, colours, footers and hint.
void Configure(DBGrid &grid, DataSource &source);
// Lists every sale; the last one becomes current.
void ListAllRecords(Dataset &ledger);
// Sorts the listed sales by the clicked column: ascending when its marker shows
// down, descending otherwise. A closed ledger is left as it is.
void SortByTitle(const DBGrid &grid, Dataset &ledger, int column);
} // namespace LedgerGrid
