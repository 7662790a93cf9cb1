/*
 * A table model over the Dataset reached through a DataSource. setDataSource follows the source's
 * datasetChanged. bindDataset resets the model, turns the dataset's reset, change, removal and
 * scroll signals into model notifications, and resolves each column's field by name. Rows are
 * dataset record positions one to one. Field indexes are cached in m_fieldIndexes and recomputed
 * on each reset and column change; an index is -1 while the dataset is closed or lacks the field.
 */
#include "gridsvc/GridModel.h"

#include "platform/DateText.h"
#include "store/Dataset.h"
#include "store/DataSource.h"

namespace {
const QColor kOddRows(255, 255, 255);
const QColor kEvenRows(238, 238, 238);
const QString kCurrentMark = QStringLiteral("▶");
} // namespace

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridModel::setDataSource(DataSource *source)
{
    // Drops every connection from the old source, so it can no longer rebind this model.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &DataSource::datasetChanged, this, &GridModel::bindDataset);
    // Binds at once; a null source clears the dataset.
    bindDataset();
}

Dataset *GridModel::dataset() const { return m_dataset; }

void GridModel::bindDataset()
{
    // The reset spans the switch, so views never query rows while the old dataset is disconnected
    // and the new one is not yet read.
    beginResetModel();
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = m_source ? m_source->dataset() : nullptr;
    if (m_dataset) {
        // A new result may place fields differently, so they are resolved again inside the reset.
        // currentRecordChanged follows endResetModel.
        connect(m_dataset, &Dataset::resultReset, this, [this] {
            beginResetModel();
            resolveFields();
            m_currentRow = m_dataset->recNo();
            endResetModel();
            emit currentRecordChanged(m_currentRow);
        });
        connect(m_dataset, &Dataset::recordChanged, this, [this](int position) {
            // The whole row, every column, is refreshed.
            emit dataChanged(index(position, 0), index(position, columnCount() - 1));
        });
        connect(m_dataset, &Dataset::recordAboutToBeRemoved, this,
                [this](int position) { beginRemoveRows({}, position, position); });
        connect(m_dataset, &Dataset::recordRemoved, this, [this] { endRemoveRows(); });
        connect(m_dataset, &Dataset::afterScroll, this, [this] {
            // Only the vertical headers of the old and new rows repaint. Example: moving from 3 to
            // 4 updates rows 3 and 4, then emits currentRecordChanged(4). Staying put emits
            // nothing. The old row is checked against rowCount because it may no longer exist.
            const int previous = m_currentRow;
            m_currentRow = m_dataset->recNo();
            if (previous == m_currentRow)
                return;
            if (previous >= 0 && previous < rowCount())
                emit headerDataChanged(Qt::Vertical, previous, previous);
            if (m_currentRow >= 0)
                emit headerDataChanged(Qt::Vertical, m_currentRow, m_currentRow);
            emit currentRecordChanged(m_currentRow);
        });
    }
    resolveFields();
    // -1 matches no header section, so no mark shows.
    m_currentRow = m_dataset ? m_dataset->recNo() : -1;
    endResetModel();
}

void GridModel::setColumns(const std::vector<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    resolveFields();
    endResetModel();
}

void GridModel::resolveFields()
{
    // Resets every entry to -1 and resizes to the column count.
    m_fieldIndexes.assign(m_columns.size(), -1);
    if (!m_dataset || !m_dataset->isActive())
        return;
    for (size_t i = 0; i < m_columns.size(); ++i)
        m_fieldIndexes[i] = m_dataset->fieldIndex(m_columns[i].fieldName);
}

int GridModel::fieldIndexOf(int column) const
{
    return column >= 0 && size_t(column) < m_fieldIndexes.size() ? m_fieldIndexes[size_t(column)] : -1;
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A closed dataset shows no rows.
    if (parent.isValid() || !m_dataset || !m_dataset->isActive())
        return 0;
    return m_dataset->recordCount();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn &column = m_columns[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        const int field = fieldIndexOf(index.column());
        // An unresolved field leaves the cell empty.
        if (field < 0)
            return {};
        return displayText(*m_dataset, index.row(), field);
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        return column.textColor.isValid() ? QVariant(column.textColor) : QVariant();
    case Qt::BackgroundRole:
        // Rows count from one: odd rows white, even rows grey.
        return (index.row() % 2 == 0) ? kOddRows : kEvenRows;
    case Qt::ToolTipRole:
    case Qt::StatusTipRole:
        // Every cell shares one hint, as both tool tip and status tip.
        return m_hint.isEmpty() ? QVariant() : QVariant(m_hint);
    default:
        return {};
    }
}

QString GridModel::displayText(const Dataset &dataset, int position, int field)
{
    const QString text = dataset.text(position, field);
    // Stored date text that StoredDate cannot read is shown as stored.
    if (dataset.fieldInfo(field).kind == FieldKind::Date)
        if (const auto date = FieldKinds::StoredDate(text))
            return DateText::FromDate(*date);
    return text;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && size_t(section) < m_columns.size() ? m_columns[size_t(section)].title : QString();
    // Only the current record's row is marked; every other row is blank.
    return section == m_currentRow ? kCurrentMark : QString();
}
