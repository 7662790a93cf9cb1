/*
 * Keeps one total per DBSum item for the dataset it is given, but only while active. A full
 * recount runs when the dataset opens, the items are replaced or the producer becomes active.
 * Between recounts the totals are kept up record by record: afterEdit remembers each item's value
 * for the current record, afterPost takes that old value out and puts the new one in, and
 * beforeDelete takes the record out while it can still be read. Closing clears the totals, and
 * every change ends with sumListChanged.
 */
#include "gridsvc/DBSumListProducer.h"

#include "gridsvc/FixedPoint.h"
#include "store/Dataset.h"

namespace {
// An average is the sum of the non-null values over their count.
FixedPoint::Amount averageOf(const DBSum &item) { return item.avgSum.dividedBy(item.nonNullCount); }

// The field's values summed over the listed records, in the order shown.
struct ColumnTotal {
    FixedPoint::Amount sum;
    int nonNull = 0;
};

ColumnTotal addUp(const Dataset &dataset, int field)
{
    ColumnTotal result;
    const int records = dataset.recordCount();
    for (int position = 0; position < records; ++position) {
        // Null values neither add nor count, so an average covers only the records that have a
        // value.
        if (dataset.isNull(position, field))
            continue;
        ++result.nonNull;
        result.sum = FixedPoint::Add(result.sum, dataset.number(position, field));
    }
    return result;
}
} // namespace

DBSumListProducer::DBSumListProducer(QObject *parent) : QObject(parent) {}

void DBSumListProducer::setDataset(Dataset *dataset)
{
    // The same dataset needs no rehooking or recount.
    if (dataset == m_dataset)
        return;
    // The hooks belong to the old dataset, so they go before m_dataset changes.
    unhookEvents();
    m_dataset = dataset;
    if (m_active) {
        hookEvents();
        // Cleared and announced before the recount, which returns early for a missing or closed
        // dataset and so leaves zeros showing.
        clearTotals();
        emit sumListChanged();
        RecomputeTotals();
    }
}

void DBSumListProducer::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        hookEvents();
        RecomputeTotals();
    } else {
        // While inactive, the totals read zero and no dataset event reaches them.
        unhookEvents();
        clearTotals();
        emit sumListChanged();
    }
}

void DBSumListProducer::setSumCollection(std::vector<DBSum> items)
{
    // While inactive the items are only stored, because RecomputeTotals returns early; setActive
    // recounts them later.
    m_items = std::move(items);
    RecomputeTotals();
}

const DBSum *DBSumListProducer::FindTotal(GroupOperation operation, const QString &fieldName) const
{
    for (const DBSum &item : m_items)
        if (item.groupOperation == operation && item.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

void DBSumListProducer::hookEvents()
{
    if (!m_dataset)
        return;
    // The connections are kept so that unhookEvents removes these and nothing else.
    m_hooks = {
        connect(m_dataset, &Dataset::afterOpen, this, &DBSumListProducer::RecomputeTotals),
        connect(m_dataset, &Dataset::afterClose, this, &DBSumListProducer::datasetAfterClose),
        connect(m_dataset, &Dataset::afterEdit, this, &DBSumListProducer::datasetAfterEdit),
        connect(m_dataset, &Dataset::afterPost, this, &DBSumListProducer::datasetAfterPost),
        connect(m_dataset, &Dataset::beforeDelete, this, &DBSumListProducer::datasetBeforeDelete),
    };
}

void DBSumListProducer::unhookEvents()
{
    for (const auto &hook : m_hooks)
        disconnect(hook);
    m_hooks.clear();
}

void DBSumListProducer::clearTotals()
{
    for (DBSum &item : m_items) {
        item.total = 0;
        item.previousValue = 0;
        item.previousWasNull = true;
        item.nonNullCount = 0;
        item.avgSum = 0;
    }
}

void DBSumListProducer::RecomputeTotals()
{
    if (!m_active || !m_dataset || !m_dataset->isActive())
        return;
    clearTotals();
    emit recalcAll();
    // Column by column rather than record by record: each total still adds its
    // values in the order shown, and nothing scrolls the dataset or the grid.
    const int records = m_dataset->recordCount();
    for (DBSum &item : m_items) {
        const int field = item.fieldName.isEmpty() ? -1 : m_dataset->fieldIndex(item.fieldName);
        // A count without a field name counts every record; a count whose field the dataset lacks
        // stays at the zero that clearTotals left.
        if (item.groupOperation == GroupOperation::goCount && field < 0) {
            if (item.fieldName.isEmpty())
                item.total = qint64(records) * FixedPoint::kOne;
            continue;
        }
        if (field < 0)
            continue;
        const ColumnTotal column = addUp(*m_dataset, field);
        switch (item.groupOperation) {
        case GroupOperation::goSum:
            item.total = column.sum;
            break;
        case GroupOperation::goAvg:
            item.nonNullCount = column.nonNull;
            item.avgSum = column.sum;
            item.total = averageOf(item);
            break;
        case GroupOperation::goCount:
            // A count over a field counts its non-null values, in ten-thousandths like every
            // total.
            item.total = qint64(column.nonNull) * FixedPoint::kOne;
            break;
        }
    }
    emit afterRecalcAll();
    emit sumListChanged();
}

DBSumListProducer::Reading DBSumListProducer::currentValue(const DBSum &item) const
{
    // The current record, recNo, is the one the edit, post and delete hooks act on.
    const int field = item.fieldName.isEmpty() ? -1 : m_dataset->fieldIndex(item.fieldName);
    const int record = m_dataset->recNo();
    if (field < 0 || m_dataset->isNull(record, field))
        return {};
    return {false, m_dataset->number(record, field)};
}

bool DBSumListProducer::counts(const DBSum &item, const Reading &reading) const
{
    // Record counts include every record; field counts only those with a value.
    return item.fieldName.isEmpty() || !reading.null;
}

void DBSumListProducer::datasetAfterClose()
{
    clearTotals();
    emit sumListChanged();
}

void DBSumListProducer::datasetAfterEdit()
{
    for (DBSum &item : m_items) {
        const Reading reading = currentValue(item);
        item.previousWasNull = reading.null;
        // A count remembers kOne or 0 and other items the value rounded to the same units, so that
        // afterPost can subtract it from the total.
        if (item.groupOperation == GroupOperation::goCount)
            item.previousValue = counts(item, reading) ? FixedPoint::kOne : 0;
        else
            item.previousValue = reading.null ? 0 : FixedPoint::Nearest(FixedPoint::Scaled(reading.value));
    }
}

void DBSumListProducer::datasetAfterPost()
{
    // The record's old value comes out and its new one goes in.
    auto replaced = [](const FixedPoint::Amount &total, const DBSum &item, const Reading &reading) {
        // An old value that was out of the amount's range makes the result out of range too.
        if (item.previousValue.outOfRange())
            return FixedPoint::Amount::OutOfRange();
        const long double change = -(long double)item.previousValue.value();
        // Example: a record edited from 10 to 15 in a sum of 100 adds 15 and takes off 10, leaving
        // 105.
        return total.plus(reading.null ? change : change + FixedPoint::Scaled(reading.value));
    };
    for (DBSum &item : m_items) {
        const Reading reading = currentValue(item);
        switch (item.groupOperation) {
        case GroupOperation::goSum:
            item.total = replaced(item.total, item, reading);
            break;
        case GroupOperation::goAvg:
            item.avgSum = replaced(item.avgSum, item, reading);
            // A record going from null to a value adds one to the count; one going from a value to
            // null takes one off.
            item.nonNullCount += int(!reading.null) - int(!item.previousWasNull);
            item.total = averageOf(item);
            break;
        case GroupOperation::goCount:
            // The new count less the remembered one: kOne to kOne or 0 to 0 leaves the total, 0 to
            // kOne adds one, kOne to 0 takes one off.
            item.total = item.total.plus((long double)(counts(item, reading) ? FixedPoint::kOne : 0)
                                         - item.previousValue.value());
            break;
        }
    }
    emit sumListChanged();
}

void DBSumListProducer::datasetBeforeDelete()
{
    for (DBSum &item : m_items) {
        const Reading reading = currentValue(item);
        // This runs before the record is gone, so its value can still be read and taken out.
        const double value = reading.null ? 0 : reading.value;
        switch (item.groupOperation) {
        case GroupOperation::goSum:
            item.total = item.total.plus(-FixedPoint::Scaled(value));
            break;
        case GroupOperation::goAvg:
            item.avgSum = item.avgSum.plus(-FixedPoint::Scaled(value));
            item.nonNullCount -= int(!reading.null);
            item.total = averageOf(item);
            break;
        case GroupOperation::goCount:
            if (counts(item, reading))
                item.total = item.total.plus(-FixedPoint::kOne);
            break;
        }
    }
    emit sumListChanged();
}
