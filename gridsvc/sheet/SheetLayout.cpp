/*
 * Builds a sheet layout from the grid's columns in one pass, then appends every dataset field that
 * no column, visible or hidden, names.
 */
#include "gridsvc/sheet/SheetLayout.h"

#include "store/Dataset.h"

#include <set>

namespace {
// A column whose title holds this mask keeps its heading but exports no data.
const QString kMaskedTitle = QStringLiteral("*****");
} // namespace

SheetLayout SheetLayout::FromColumns(const std::vector<SheetColumn> &columns, const Dataset &dataset)
{
    SheetLayout layout;
    std::set<int> shownByColumns;
    for (const SheetColumn &column : columns) {
        const int field = dataset.fieldIndex(column.fieldName);
        // Hidden columns' fields are noted too, so they are not appended later as extra cells.
        shownByColumns.insert(field);
        if (!column.visible)
            continue;
        layout.headings.push_back(column.title.split(QLatin1Char('|')));
        // A title such as "A|B|C" makes three heading rows for the whole sheet.
        layout.headingRows = std::max(layout.headingRows, int(layout.headings.back().size()));
        layout.widths.push_back(column.width);
        layout.recordFields.push_back(column.title.contains(kMaskedTitle) ? kBlankField : field);
        layout.footers << column.footer;
    }
    for (int field = 0; field < dataset.fieldCount(); ++field)
        if (!shownByColumns.count(field))
            layout.recordFields.push_back(field);
    return layout;
}
