// Connects a dataset to the views that show it (the grid binds to this).
#pragma once
#include <QObject>

class Dataset;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(Dataset *dataset = nullptr, QObject *parent = nullptr) : QObject(parent), m_dataset(dataset) {}
    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset)
    {
        if (dataset == m_dataset)
            return;
        m_dataset = dataset;
        emit datasetChanged();
    }

signals:
    void datasetChanged();

private:
    Dataset *m_dataset;
};
