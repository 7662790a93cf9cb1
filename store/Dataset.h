// A query whose whole result is fetched into memory: exact record count, a current
// record to move, fields by name, edit/post and delete of the current record by its
// row identity, and an in-memory sort. Listeners follow it through its signals.
//
// What holds between calls (checked after each change of the result or of its
// order, never per record):
// - Closed: no fields, no records, no current record, nothing being edited.
// - Open: one column per field, every column as long as the fetched rows, and
//   the row identities as many, or none when the statement selected no rowid.
//   The records are fetched rows in their shown order, each at most once (a
//   deleted one no longer), so there are never more records than rows.
// - The current record is -1 exactly when there are no records; eof() holds
//   then too, and after next() has passed the last record.
// - Only an open dataset with a current record is edited.
#pragma once
#include "store/ColumnStore.h"
#include "store/FieldKind.h"
#include "store/Sql.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <vector>

class Connection;
class Dataset;
class Dialect;

struct FieldInfo {
    QString name;
    FieldKind kind = FieldKind::Text;
};

// One field of the dataset's current record.
class Field {
public:
    Field(const Dataset *dataset, int index) : m_dataset(dataset), m_index(index) {}
    int index() const { return m_index; }
    const QString &name() const;
    FieldKind kind() const;
    bool isNull() const;
    QVariant value() const;
    QString asString() const;
    double asFloat() const;
    // Whole numbers come as they are stored, however large; a fraction is cut off.
    qint64 asInteger() const;

private:
    const Dataset *m_dataset;
    int m_index;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    // A result column of this name is the row identity that edit and delete use
    // (SQLite's own rowid, the server's identity column of that name); it is not
    // one of the dataset's fields.
    static inline const QString kRowIdColumn = QStringLiteral("rowid");

    explicit Dataset(Connection &connection, QObject *parent = nullptr);
    // The statement texts of the connection's engine.
    const Dialect &dialect() const;

    // The statement of the next open() or execute().
    void setSql(const Sql &sql) { m_sql = sql; }
    const Sql &sql() const { return m_sql; }
    // The table that edit/post and delete write to.
    void setUpdateTable(const QString &table) { m_updateTable = table; }

    // Runs the statement and fetches every row; the first record is current.
    // On failure the dataset stays closed and the engine's error is thrown.
    void open();
    // Runs a statement that returns no rows; the dataset stays closed.
    void execute();
    void close();
    bool isActive() const { return m_active; }

    int recordCount() const { return int(m_order.size()); }
    // Position of the current record in the shown order; -1 when there is none.
    int recNo() const { return m_recNo; }
    bool eof() const { return m_eof; }
    void first();
    void next();
    void last();
    void moveTo(int position);
    // Makes current the record with the given row identity; false if it is not listed.
    bool locate(qint64 rowId);
    qint64 rowId() const;

    int fieldCount() const { return int(m_fields.size()); }
    const FieldInfo &fieldInfo(int index) const { return m_fields[size_t(index)]; }
    // -1 when the result has no such field (names compare without letter case).
    int fieldIndex(const QString &name) const;
    // Throws when the result has no such field.
    Field fieldByName(const QString &name) const;

    // Values by position in the shown order, for views.
    QVariant value(int position, int field) const;
    QString text(int position, int field) const;
    double number(int position, int field) const;
    qint64 integer(int position, int field) const;
    bool isNull(int position, int field) const;

    // Editing the current record: edit(), setFieldValue()..., post() or cancel().
    void edit();
    bool isEditing() const { return m_editing; }
    // Text in a number or date field is read as typed; throws ConversionError.
    void setFieldValue(const QString &name, const QVariant &value);
    void post();
    void cancel();
    // Removes the current record from the table and from the result; the next
    // record becomes current (the previous one after the last). Throws
    // RowGoneError, changing nothing, when the row was no longer in the table.
    void deleteCurrent();

    // "field" or "field DESC"; reorders the fetched rows, keeping the current record.
    void setSort(const QString &sort);
    const QString &sort() const { return m_sort; }

    size_t memoryBytes() const;

    // Grows whenever the listed rows or their order change (open, close, a record
    // posted or deleted, a sort), so that a reader working by position can tell
    // that its positions no longer hold.
    quint64 changeCount() const { return m_changeCount; }

signals:
    void afterOpen();
    void afterClose();
    void afterEdit();
    void afterPost();
    void afterCancel();
    void beforeDelete();
    void afterScroll();
    // For views: the whole result changed (open, close, sort), one record
    // changed in place, or one is about to go / has gone.
    void resultReset();
    void recordChanged(int position);
    void recordAboutToBeRemoved(int position);
    void recordRemoved(int position);

private:
    friend class Field;
    void requireActive() const;
    void requireCurrent() const;
    uint32_t currentRow() const { return m_order[size_t(m_recNo)]; }
    void clearResult();
    void setRecNo(int position);
    void checkInvariants() const;

    Connection &m_connection;
    Sql m_sql;
    QString m_updateTable;
    QString m_sort;
    bool m_active = false;
    bool m_eof = true;
    bool m_editing = false;
    int m_recNo = -1;
    quint64 m_changeCount = 0;
    std::vector<FieldInfo> m_fields;
    std::vector<int> m_resultColumns; // the result's column of each field
    QHash<QString, int> m_fieldByLowerName;
    std::vector<ColumnStore> m_columns;
    FlatBuffer<qint64> m_rowIds;
    std::vector<uint32_t> m_order;
    QHash<int, QVariant> m_pendingEdits;
};
