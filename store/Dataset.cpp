/*
 * Holds a fetched result as one ColumnStore per field, plus the row identities and m_order.
 * m_order maps each shown position to a fetched row. Positions go through m_order on every read.
 * Sorting and deleting only rearrange or shorten m_order and never touch the column data. Edits
 * collect in m_pendingEdits until post() writes them with UPDATE … WHERE rowid=? and then copies
 * them into the columns. Each change to the rows or their order bumps m_changeCount before the
 * view signals go out.
 */
#include "store/Dataset.h"

#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/SqlText.h"

#include <algorithm>
#include <numeric>

namespace {
// The engine's own words when the row behind a record is gone.
const QString kRowGone = QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read.");
} // namespace

// Every accessor reads the dataset's current record at the moment of the call. A Field kept across
// a move therefore follows the new current record; with none, value() is an empty QVariant and
// isNull() is true.
const QString &Field::name() const { return m_dataset->fieldInfo(m_index).name; }
FieldKind Field::kind() const { return m_dataset->fieldInfo(m_index).kind; }
bool Field::isNull() const { return m_dataset->isNull(m_dataset->recNo(), m_index); }
QVariant Field::value() const { return m_dataset->value(m_dataset->recNo(), m_index); }
QString Field::asString() const { return m_dataset->text(m_dataset->recNo(), m_index); }
double Field::asFloat() const { return m_dataset->number(m_dataset->recNo(), m_index); }
qint64 Field::asInteger() const { return m_dataset->integer(m_dataset->recNo(), m_index); }

Dataset::Dataset(Connection &connection, QObject *parent) : QObject(parent), m_connection(connection) {}

const Dialect &Dataset::dialect() const { return m_connection.dialect(); }

void Dataset::open()
{
    // Dropping the earlier result first means a query that throws leaves the dataset closed, not
    // showing stale rows.
    close();
    const std::unique_ptr<ResultRows> result = m_connection.query(m_sql);
    int rowIdColumn = -1;
    const int columnCount = result->columnCount();
    for (int i = 0; i < columnCount; ++i) {
        const QString name = result->columnName(i);
        // "select rowid, *" names the server's identity column twice; it is never a field.
        if (name.compare(kRowIdColumn, Qt::CaseInsensitive) == 0) {
            // Only the first rowid column becomes the identity; any further ones are skipped as
            // well.
            if (rowIdColumn < 0)
                rowIdColumn = i;
            continue;
        }
        // A repeated name overwrites the hash entry, so fieldIndex finds the later field. For
        // columns "a", "A" there are fields 0 and 1, and fieldIndex("a") is 1.
        m_fieldByLowerName.insert(name.toLower(), int(m_fields.size()));
        m_fields.push_back({name, result->columnKind(i)});
        // For result columns rowid, name, price, the fields are 0 and 1 and they map to result
        // columns 1 and 2.
        m_resultColumns.push_back(i);
    }
    // The buffers of the previous result are filled again: a ledger listed anew
    // after each sale then costs no fresh memory.
    m_columns.resize(m_fields.size());
    for (auto &column : m_columns)
        column.clear();
    try {
        while (result->next()) {
            if (rowIdColumn >= 0)
                m_rowIds.push_back(result->cell(rowIdColumn).integer);
            for (size_t field = 0; field < m_fields.size(); ++field)
                m_columns[field].append(result->cell(m_resultColumns[field]));
        }
    } catch (...) {
        // A failure partway through the fetch discards the partial rows before rethrowing, so
        // nothing half-filled is ever active.
        clearResult();
        throw;
    }
    for (auto &column : m_columns)
        column.finishFetch();
    m_rowIds.shrinkToFit();
    // With no fields, the row count comes from the identities; a result with neither has zero
    // rows.
    const size_t rows = m_columns.empty() ? m_rowIds.size() : m_columns.front().size();
    m_order.resize(rows);
    // Record n is fetched row n until a sort or a delete changes the order.
    std::iota(m_order.begin(), m_order.end(), 0u);
    m_active = true;
    ++m_changeCount;
    // A fresh result is in fetch order, so any earlier sort text is forgotten.
    m_sort.clear();
    m_recNo = rows ? 0 : -1;
    m_eof = rows == 0;
    checkInvariants();
    emit resultReset();
    emit afterOpen();
    emit afterScroll();
}

void Dataset::execute()
{
    close();
    m_connection.execute(m_sql);
}

void Dataset::close()
{
    if (!m_active)
        return;
    // An edit in progress is dropped, and its afterCancel fires before the result goes.
    cancel();
    clearResult();
    emit resultReset();
    emit afterClose();
}

void Dataset::clearResult()
{
    // m_columns is left as it is, so open() can reuse its buffers.
    m_active = false;
    ++m_changeCount;
    m_fields.clear();
    m_resultColumns.clear();
    m_fieldByLowerName.clear();
    m_rowIds.clear();
    m_order.clear();
    m_recNo = -1;
    m_eof = true;
    checkInvariants();
}

void Dataset::checkInvariants() const
{
    // Q_ASSERT checks only in debug builds; release builds skip them.
    Q_ASSERT(!m_editing || (m_active && m_recNo >= 0));
    Q_ASSERT(m_recNo >= -1 && m_recNo < recordCount());
    Q_ASSERT((m_recNo < 0) == (recordCount() == 0));
    Q_ASSERT(m_recNo >= 0 || m_eof);
    if (!m_active) {
        Q_ASSERT(m_fields.empty() && m_order.empty());
        return;
    }
    Q_ASSERT(m_columns.size() == m_fields.size() && m_fieldByLowerName.size() <= qsizetype(m_fields.size()));
    const size_t rows = m_columns.empty() ? m_rowIds.size() : m_columns.front().size();
    for (const ColumnStore &column : m_columns)
        Q_ASSERT(column.size() == rows);
    Q_ASSERT(m_rowIds.empty() || m_rowIds.size() == rows);
    Q_ASSERT(m_order.size() <= rows);
}

void Dataset::setRecNo(int position)
{
    m_recNo = position;
    m_eof = position < 0;
    emit afterScroll();
}

void Dataset::first() { setRecNo(recordCount() ? 0 : -1); }
void Dataset::last() { setRecNo(recordCount() - 1); }

void Dataset::next()
{
    // On the last record, only eof is set: m_recNo stays, and no afterScroll is emitted.
    if (m_recNo + 1 < recordCount()) {
        setRecNo(m_recNo + 1);
    } else {
        m_eof = true;
    }
}

void Dataset::moveTo(int position)
{
    // A position out of range is ignored silently, and the current position emits nothing.
    if (position >= 0 && position < recordCount() && position != m_recNo)
        setRecNo(position);
}

bool Dataset::locate(qint64 rowId)
{
    // A linear search in shown order, so a record already deleted from the result is never found.
    for (size_t position = 0; position < m_order.size(); ++position) {
        if (m_rowIds[m_order[position]] == rowId) {
            moveTo(int(position));
            return true;
        }
    }
    return false;
}

qint64 Dataset::rowId() const
{
    requireCurrent();
    if (m_rowIds.empty())
        throw AppError(QStringLiteral("The result has no row identity"));
    return m_rowIds[currentRow()];
}

int Dataset::fieldIndex(const QString &name) const { return m_fieldByLowerName.value(name.toLower(), -1); }

Field Dataset::fieldByName(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw AppError(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, index);
}

QVariant Dataset::value(int position, int field) const
{
    if (position < 0 || position >= recordCount())
        return {};
    // The shown position goes through m_order to the fetched row, which is the index the columns
    // use.
    return m_columns[size_t(field)].value(m_order[size_t(position)]);
}

QString Dataset::text(int position, int field) const
{
    if (position < 0 || position >= recordCount())
        return {};
    return m_columns[size_t(field)].text(m_order[size_t(position)]);
}

double Dataset::number(int position, int field) const
{
    if (position < 0 || position >= recordCount())
        return 0;
    return m_columns[size_t(field)].number(m_order[size_t(position)]);
}

qint64 Dataset::integer(int position, int field) const
{
    if (position < 0 || position >= recordCount())
        return 0;
    return m_columns[size_t(field)].integer(m_order[size_t(position)]);
}

bool Dataset::isNull(int position, int field) const
{
    if (position < 0 || position >= recordCount())
        return true;
    return m_columns[size_t(field)].isNull(m_order[size_t(position)]);
}

void Dataset::requireActive() const
{
    if (!m_active)
        throw AppError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Dataset::requireCurrent() const
{
    requireActive();
    if (m_recNo < 0)
        throw AppError(QStringLiteral("Cannot perform this operation on an empty dataset"));
}

void Dataset::edit()
{
    requireCurrent();
    // A second edit() keeps the values already set.
    if (m_editing)
        return;
    m_pendingEdits.clear();
    m_editing = true;
    emit afterEdit();
}

void Dataset::setFieldValue(const QString &name, const QVariant &value)
{
    if (!m_editing)
        throw AppError(QStringLiteral("Dataset not in edit or insert mode"));
    const int index = fieldByName(name).index();
    // The conversion throws before anything is stored. Setting the same field again replaces its
    // pending value.
    m_pendingEdits.insert(index, FieldKinds::ToStored(m_fields[size_t(index)].kind, value));
}

void Dataset::post()
{
    if (!m_editing)
        return;
    // Any failure, including the read-only one, ends the edit and drops every pending value before
    // the error goes on.
    try {
        if (!m_pendingEdits.isEmpty()) {
            if (m_updateTable.isEmpty())
                throw AppError(QStringLiteral("Cannot modify a read-only dataset"));
            QStringList assignments;
            QVariantList values;
            for (auto it = m_pendingEdits.cbegin(); it != m_pendingEdits.cend(); ++it) {
                assignments << SqlText::QuotedName(m_fields[size_t(it.key())].name) + QStringLiteral("=?");
                values << it.value();
            }
            // The identity goes last to fill the WHERE placeholder. The values follow the
            // assignments because both are built in one loop.
            values << rowId();
            const Sql update(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                                 .arg(SqlText::QuotedName(m_updateTable), assignments.join(QLatin1Char(','))),
                             values);
            // Zero changed rows means no row had that identity any more.
            if (m_connection.execute(update) == 0)
                throw RowGoneError(kRowGone);
        }
    } catch (...) {
        cancel();
        throw;
    }
    // The in-memory columns change only after the database has accepted the update. With no
    // pending edits, post() still ends the edit and signals recordChanged.
    const uint32_t row = currentRow();
    for (auto it = m_pendingEdits.cbegin(); it != m_pendingEdits.cend(); ++it)
        m_columns[size_t(it.key())].set(row, it.value());
    m_pendingEdits.clear();
    m_editing = false;
    ++m_changeCount;
    checkInvariants();
    emit recordChanged(m_recNo);
    emit afterPost();
}

void Dataset::cancel()
{
    if (!m_editing)
        return;
    m_pendingEdits.clear();
    m_editing = false;
    emit afterCancel();
}

void Dataset::deleteCurrent()
{
    requireCurrent();
    if (m_updateTable.isEmpty())
        throw AppError(QStringLiteral("Cannot modify a read-only dataset"));
    // A pending edit is dropped first, so it cannot be posted against the removed row.
    cancel();
    const Sql remove(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(SqlText::QuotedName(m_updateTable)), {rowId()});
    // Another till removed it first: the result is left for the caller to renew.
    if (m_connection.execute(remove) == 0)
        throw RowGoneError(kRowGone);
    // The row is gone from the table; listeners still see it while they settle up.
    emit beforeDelete();
    const int position = m_recNo;
    emit recordAboutToBeRemoved(position);
    // Only the shown order loses the record; its column data stay, which is why there can be fewer
    // records than fetched rows.
    m_order.erase(m_order.begin() + position);
    ++m_changeCount;
    // With 5 records, deleting position 2 makes the old position 3 current at index 2; deleting
    // position 4 makes position 3 current; deleting the only record gives -1 and eof.
    m_recNo = std::min(position, recordCount() - 1);
    m_eof = m_recNo < 0;
    checkInvariants();
    emit recordRemoved(position);
    emit afterScroll();
}

void Dataset::setSort(const QString &sort)
{
    if (!m_active) {
        m_sort = sort; // nothing to order yet; open() starts unsorted anyway
        return;
    }
    QString fieldName = sort.trimmed();
    bool descending = false;
    if (fieldName.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive)) {
        descending = true;
        // Five characters are cut for " DESC", so "price DESC" becomes "price".
        fieldName = fieldName.chopped(5).trimmed();
    }
    // A name the result lacks throws here, before the sort or the order changes.
    const ColumnStore *column = fieldName.isEmpty() ? nullptr : &m_columns[size_t(fieldByName(fieldName).index())];
    m_sort = sort;
    // The current record is remembered as a fetched row, because its position changes with the
    // sort.
    const uint32_t current = m_recNo >= 0 ? currentRow() : 0;
    if (!column) {
        // An empty sort sorts m_order ascending, which restores fetch order without the deleted
        // rows.
        std::sort(m_order.begin(), m_order.end());
    } else {
        // stable_sort keeps tied records in their previous shown order. Descending swaps the
        // arguments instead of reversing the result, so ties are not reversed either.
        if (descending)
            std::stable_sort(m_order.begin(), m_order.end(),
                             [&](uint32_t a, uint32_t b) { return column->compare(b, a) < 0; });
        else
            std::stable_sort(m_order.begin(), m_order.end(),
                             [&](uint32_t a, uint32_t b) { return column->compare(a, b) < 0; });
    }
    if (m_recNo >= 0)
        m_recNo = int(std::find(m_order.begin(), m_order.end(), current) - m_order.begin());
    ++m_changeCount;
    checkInvariants();
    emit resultReset();
    emit afterScroll();
}

size_t Dataset::memoryBytes() const
{
    // Counts the capacity actually held, not just the rows in use.
    size_t bytes = m_rowIds.memoryBytes() + m_order.capacity() * sizeof(uint32_t);
    for (const auto &column : m_columns)
        bytes += column.memoryBytes();
    return bytes;
}
