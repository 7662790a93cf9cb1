// Presents a dataset's records to a grid view: one row per record in the
// dataset's order, one column per grid column, the current record marked.
#pragma once
#include "gridsvc/GridColumn.h"

#include <QAbstractTableModel>
#include <QFont>
#include <vector>

class Dataset;
class DataSource;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    Dataset *dataset() const;
    void setColumns(const std::vector<GridColumn> &columns);
    const std::vector<GridColumn> &columns() const { return m_columns; }
    void setHint(const QString &hint) { m_hint = hint; }
    // Index of the dataset field a grid column shows; -1 when the result lacks it.
    int fieldIndexOf(int column) const;
    // A field's value as the grid shows it: dates in the program's date format.
    static QString displayText(const Dataset &dataset, int position, int field);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The dataset moved to another record (or was reset).
    void currentRecordChanged(int position);

private:
    void bindDataset();
    void resolveFields();

    DataSource *m_source = nullptr;
    Dataset *m_dataset = nullptr;
    std::vector<GridColumn> m_columns;
    std::vector<int> m_fieldIndexes;
    QString m_hint;
    int m_currentRow = -1;
};
