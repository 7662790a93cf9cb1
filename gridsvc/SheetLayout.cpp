/*
 * Turns a grid into a SheetLayout: visible columns give headings, cells and footers in on-screen
 * order, and the dataset fields no column names are added after them.
 */
#include "gridsvc/SheetLayout.h"

#include "gridsvc/DBGrid.h"
#include "store/Dataset.h"

#include <set>

namespace {
// A column whose title holds this mask keeps its heading but exports no data.
const QString kMaskedTitle = QStringLiteral("*****");
} // namespace

SheetLayout SheetLayout::FromGrid(const DBGrid &grid)
{
    const Dataset &dataset = *grid.dataset();
    SheetLayout layout;
    // Holds the field of every column, hidden or masked ones too, so those fields are never
    // appended after the columns either.
    std::set<int> shownByColumns;
    for (int position = 0; position < grid.columnCount(); ++position) {
        const int index = grid.columnAt(position);
        const GridColumn &column = grid.column(index);
        const int field = dataset.fieldIndex(column.fieldName);
        shownByColumns.insert(field);
        if (!grid.isColumnVisible(index))
            continue;
        layout.headings.push_back(column.title.split(QLatin1Char('|')));
        // The most "|"-separated parts in any visible title; a title "Sales|Q1" makes it at least
        // 2.
        layout.headingRows = std::max(layout.headingRows, int(layout.headings.back().size()));
        layout.recordFields.push_back(column.title.contains(kMaskedTitle) ? kBlankField : field);
        layout.footers << column.footer.value;
    }
    for (int field = 0; field < dataset.fieldCount(); ++field)
        if (!shownByColumns.count(field))
            layout.recordFields.push_back(field);
    return layout;
}
