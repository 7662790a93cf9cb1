// The target that new rows of one table are appended to: append(), set the
// columns, post() inserts the row. Nothing is written until post() succeeds, so a
// row left half-filled by a failure is simply dropped by the next append().
#pragma once
#include "store/FieldKind.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <vector>

class Connection;

class AppendTable : public QObject {
    Q_OBJECT
public:
    explicit AppendTable(Connection &connection, QObject *parent = nullptr);

    void setTableName(const QString &table) { m_table = table; }
    // Learns the table's columns; throws when the table does not exist.
    void open();
    bool isActive() const { return m_active; }

    void append();
    // Text in a number or date column is read as typed; throws ConversionError.
    void setFieldValue(const QString &column, const QVariant &value);
    void post();
    void cancel();

signals:
    void afterPost();

private:
    struct Column {
        QString name;
        FieldKind kind;
        QVariant pending;
        bool isSet = false;
    };
    Column &column(const QString &name);

    Connection &m_connection;
    QString m_table;
    bool m_active = false;
    bool m_appending = false;
    std::vector<Column> m_columns;
};
