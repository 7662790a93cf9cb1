/*
 * Turns the sale record's listed fields into the ledger grid's columns, and runs the grid's
 * listing and sorting. Columns, Widths and ColumnOf all walk SaleRecord::ListedFields in the same
 * order, so an index from one matches the others. columnOf adds the ledger's colours and footers
 * field by field, and Configure hands the result to a DBGrid together with its data source, with
 * the sum list switched on.
 */
#include "ledger/LedgerGrid.h"

#include "gridsvc/DBGrid.h"
#include "gridsvc/DBGridSumList.h"
#include "ledger/LedgerLook.h"
#include "platform/AppFonts.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "store/SaleQueries.h"

#include <algorithm>

namespace LedgerGrid {
namespace {
// One footer shared by the total, the profit and the amount owed: each sum in white on teal.
const ColumnFooter kSumFooter{.valueType = FooterValueType::fvtSum, .color = LedgerLook::kTeal,
                              .fontColor = Qt::white};

// The field's column with the ledger's own look: the totals under the goods,
// the amounts and the profit, the profit in red under a maroon title.
GridColumn columnOf(const SaleColumn &sale)
{
    GridColumn column{.fieldName = SaleRecord::Name(sale.field), .title = QString::fromUtf8(sale.title)};
    // Fields without a case here keep the column's default look and have no footer.
    switch (sale.field) {
    case SaleField::Category:
        column.footer = {.valueType = FooterValueType::fvtStaticText, .value = QStringLiteral("总计")};
        break;
    case SaleField::Name:
        column.footer = {.valueType = FooterValueType::fvtCount};
        break;
    case SaleField::Total:
        column.footer = kSumFooter;
        break;
    case SaleField::Profit:
        column.textColor = Qt::red;
        column.titleColor = LedgerLook::kMaroon;
        column.titleTextColor = Qt::white;
        column.footer = kSumFooter;
        break;
    case SaleField::Owed:
        column.textColor = Qt::black;
        column.footer = kSumFooter;
        break;
    default:
        break;
    }
    return column;
}
} // namespace

int ColumnOf(SaleField field)
{
    const std::vector<SaleField> listed = SaleRecord::ListedFields();
    const auto found = std::find(listed.begin(), listed.end(), field);
    // The index within ListedFields, so the third listed field gives 2; an unlisted field gives
    // -1, which the callers in ColumnHiding skip.
    return found == listed.end() ? -1 : int(found - listed.begin());
}

std::vector<GridColumn> Columns()
{
    std::vector<GridColumn> columns;
    for (SaleField field : SaleRecord::ListedFields())
        columns.push_back(columnOf(SaleRecord::Column(field)));
    return columns;
}

std::vector<int> Widths()
{
    std::vector<int> widths;
    for (SaleField field : SaleRecord::ListedFields())
        widths.push_back(SaleRecord::Column(field).width);
    return widths;
}

void Configure(DBGrid &grid, DataSource &source)
{
    grid.setFont(AppFonts::SongTi(14));
    grid.setColumns(Columns(), Widths());
    grid.setDataSource(&source);
    grid.sumList().setActive(true);
    grid.setHint(QStringLiteral("点列标题进行排序，双击记录进行修改"));
}

void ListAllRecords(Dataset &ledger)
{
    RunQuery(ledger, SaleQueries::All());
    // The last record the query returns becomes the current one.
    ledger.last();
}

void SortByTitle(const DBGrid &grid, Dataset &ledger, int column)
{
    // Checked first, so setSort is never called on a closed dataset.
    if (!ledger.isActive())
        return;
    const QString field = grid.column(column).fieldName;
    // The sort text is the column's field name alone or with " DESC" appended.
    ledger.setSort(grid.sortMarker(column) == SortMarker::smDown ? field : field + QStringLiteral(" DESC"));
}
} // namespace LedgerGrid
