/*
 * Adapts the data grid and its dataset to the PrintedGrid interface that a print-out reads.
 * columns() walks the grid's columns in display order and skips hidden ones. For each printed
 * column it records the grid column, its dataset field and the field its sum footer adds up.
 * cellText, sumValue and sumText look these up by printed column index, so columns() has to run
 * before them and again after the grid's columns change. Every data read first checks isOpen().
 */
#include "gridsvc/print/DBGridPrintSource.h"

#include "gridsvc/DBGrid.h"
#include "gridsvc/DBGridSumList.h"
#include "gridsvc/FooterBar.h"
#include "gridsvc/GridModel.h"
#include "gridsvc/TotalText.h"
#include "store/Dataset.h"

#include <QHeaderView>
#include <QTableView>

namespace {
// Footer kinds other than none, sum and count all print as text.
PrintedFooter footerKindOf(FooterValueType type)
{
    switch (type) {
    case FooterValueType::fvtNon: return PrintedFooter::None;
    case FooterValueType::fvtSum: return PrintedFooter::Sum;
    case FooterValueType::fvtCount: return PrintedFooter::Count;
    default: return PrintedFooter::Text;
    }
}
} // namespace

// The dataset is captured now, so isOpen() can tell when the grid later holds another one.
DBGridPrintSource::DBGridPrintSource(const DBGrid &grid) : m_grid(&grid), m_dataset(grid.dataset()) {}

bool DBGridPrintSource::isOpen() const
{
    // A QPointer reads null once its object is destroyed, so a grid or dataset that has gone
    // closes the source rather than being dereferenced.
    return m_grid && m_dataset && m_grid->dataset() == m_dataset && m_dataset->isActive();
}

std::vector<PrintedColumn> DBGridPrintSource::columns() const
{
    std::vector<PrintedColumn> printed;
    // The index tables are rebuilt on every call, so they match the list returned last; they are
    // mutable because this const method fills them.
    m_gridColumns.clear();
    m_fields.clear();
    m_sumFields.clear();
    if (!m_grid)
        return printed;
    const GridModel &model = *m_grid->model();
    // Positions run in display order, and columnAt maps a position to the grid's own column index.
    for (int position = 0; position < m_grid->columnCount(); ++position) {
        const int index = m_grid->columnAt(position);
        if (!m_grid->isColumnVisible(index))
            continue;
        const GridColumn &column = m_grid->column(index);
        const ColumnFooter &footer = column.footer;
        PrintedColumn c;
        c.title = column.title;
        c.width = m_grid->columnWidth(index);
        // The grid aligns a column's cells alike; with no row to ask, it centres.
        const QVariant alignment = model.data(model.index(0, index), Qt::TextAlignmentRole);
        c.alignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignCenter;
        c.textColor = column.textColor;
        c.titleColor = column.titleColor;
        c.titleTextColor = column.titleTextColor;
        c.footer = footerKindOf(footer.valueType);
        c.footerText = m_grid->footerText(index);
        c.footerColor = footer.color;
        c.footerTextColor = footer.fontColor;
        printed.push_back(c);
        m_gridColumns.push_back(index);
        m_fields.push_back(model.fieldIndexOf(index));
        // With no footer field named, or no dataset, the sum footer adds up the column's own
        // field.
        m_sumFields.push_back(footer.fieldName.isEmpty() || !m_dataset ? m_fields.back()
                                                                       : m_dataset->fieldIndex(footer.fieldName));
    }
    return printed;
}

PrintedLook DBGridPrintSource::look() const
{
    PrintedLook look;
    if (!m_grid)
        return look;
    look.font = m_grid->font();
    look.titleFont = m_grid->view()->horizontalHeader()->font();
    look.footerFont = m_grid->footer()->font();
    look.color = Qt::white;
    look.titleColor = m_grid->palette().color(QPalette::Button);
    look.footerColor = m_grid->footerColor();
    look.rowHeight = m_grid->rowHeight();
    look.rowLines = m_grid->rowLines();
    look.screenDpiX = m_grid->logicalDpiX();
    look.screenDpiY = m_grid->logicalDpiY();
    return look;
}

int DBGridPrintSource::rowCount() const { return isOpen() ? m_dataset->recordCount() : 0; }

int DBGridPrintSource::fieldOf(int column, const std::vector<int> &fields) const
{
    // An index outside the tables built by columns() yields -1, which every caller here treats as
    // no field.
    return column >= 0 && size_t(column) < fields.size() ? fields[size_t(column)] : -1;
}

QString DBGridPrintSource::cellText(int row, int column) const
{
    const int field = fieldOf(column, m_fields);
    return field >= 0 && isOpen() ? GridModel::displayText(*m_dataset, row, field) : QString();
}

std::optional<double> DBGridPrintSource::sumValue(int row, int column) const
{
    const int field = fieldOf(column, m_sumFields);
    // A null cell yields no value rather than zero.
    if (field < 0 || !isOpen() || m_dataset->isNull(row, field))
        return std::nullopt;
    return m_dataset->number(row, field);
}

QString DBGridPrintSource::sumText(int column, const FixedPoint::Amount &total) const
{
    const int field = fieldOf(column, m_sumFields);
    // Without a usable field or an open dataset the footer shows "0".
    if (!m_grid || field < 0 || !isOpen())
        return QStringLiteral("0");
    // All three tables grow together in columns(), so a column that passed fieldOf is also in
    // range for m_gridColumns, which leads back to the grid column's footer display format.
    const GridColumn &gridColumn = m_grid->column(m_gridColumns[size_t(column)]);
    return TotalText::Of(total, m_dataset->fieldInfo(field).kind, gridColumn.footer.displayFormat);
}

// Reads 0 once the dataset is gone.
quint64 DBGridPrintSource::changeCount() const { return m_dataset ? m_dataset->changeCount() : 0; }
