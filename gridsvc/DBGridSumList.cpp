/*
 * Turns the grid's column footers into sum items for the producer it derives from, and writes each
 * footer cell's text from a total, the dataset's current record or the footer's fixed text. Each
 * summing or averaging footer gets an item keyed by field name and operation. A count footer gets
 * an item with an empty field name, which footerText looks up again by that empty name. Changes in
 * the totals reach the grid through sumListChanged.
 */
#include "gridsvc/DBGridSumList.h"

#include "gridsvc/DBGrid.h"
#include "gridsvc/FixedPoint.h"
#include "gridsvc/NumberFormat.h"
#include "gridsvc/TotalText.h"
#include "store/Dataset.h"

namespace {
QString footerField(const GridColumn &column)
{
    // A footer without a field of its own totals the column's field.
    return column.footer.fieldName.isEmpty() ? column.fieldName : column.footer.fieldName;
}
} // namespace

DBGridSumList::DBGridSumList(DBGrid &grid) : DBSumListProducer(&grid), m_grid(grid)
{
    // Each recount or clearing of the totals refits and repaints the grid's footer.
    connect(this, &DBSumListProducer::sumListChanged, &grid, &DBGrid::refreshFooter);
}

void DBGridSumList::takeFootersFromColumns()
{
    std::vector<DBSum> items;
    for (int i = 0; i < m_grid.columnCount(); ++i) {
        const GridColumn &column = m_grid.column(i);
        switch (column.footer.valueType) {
        case FooterValueType::fvtSum:
            items.push_back({.fieldName = footerField(column), .groupOperation = GroupOperation::goSum});
            break;
        case FooterValueType::fvtAvg:
            items.push_back({.fieldName = footerField(column), .groupOperation = GroupOperation::goAvg});
            break;
        case FooterValueType::fvtCount:
            // Count items leave the field name empty, so they count every record; several count
            // footers all read the first such item.
            items.push_back({.groupOperation = GroupOperation::goCount});
            break;
        // Value, fixed-text and empty footers need no total.
        default:
            break;
        }
    }
    setSumCollection(std::move(items));
}

QString DBGridSumList::footerText(int column) const
{
    const ColumnFooter &footer = m_grid.column(column).footer;
    switch (footer.valueType) {
    case FooterValueType::fvtNon:
        return {};
    case FooterValueType::fvtSum:
        return totalText(column, GroupOperation::goSum);
    case FooterValueType::fvtAvg:
        return totalText(column, GroupOperation::goAvg);
    case FooterValueType::fvtCount: {
        const DBSum *item = FindTotal(GroupOperation::goCount, QString());
        // Totals are kept in ten-thousandths, so 5 records are held as 5 * kOne and shown as 5.
        const qint64 records = item ? item->total.value() / FixedPoint::kOne : 0;
        return footer.displayFormat.isEmpty() ? QString::number(records)
                                              : NumberFormat::Apply(footer.displayFormat, double(records));
    }
    case FooterValueType::fvtFieldValue: {
        const Dataset *data = dataset();
        // Empty when the dataset is missing or closed, the footer names no field, or the dataset
        // has no such field.
        const int field = data && data->isActive() && !footer.fieldName.isEmpty() ? data->fieldIndex(footer.fieldName) : -1;
        return field < 0 ? QString() : data->text(data->recNo(), field);
    }
    case FooterValueType::fvtStaticText:
        return footer.value;
    }
    return {};
}

QString DBGridSumList::totalText(int column, GroupOperation operation) const
{
    const Dataset *data = dataset();
    const int field = data && data->isActive() ? data->fieldIndex(footerField(m_grid.column(column))) : -1;
    // Without an open dataset or the field, the cell shows 0.
    if (field < 0)
        return QStringLiteral("0");
    const FieldInfo &info = data->fieldInfo(field);
    const DBSum *item = FindTotal(operation, info.name);
    // A footer whose item is not found shows a default amount, formatted by the field's kind and
    // the footer's format.
    return TotalText::Of(item ? item->total : FixedPoint::Amount(), info.kind,
                         m_grid.column(column).footer.displayFormat);
}
