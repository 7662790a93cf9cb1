// A bar chart fed by a query: one bar per row, its position from one column and
// its height from another, rebuilt whenever the query opens or closes.
#pragma once
#include "stats/BarChart.h"

class Dataset;

class DBChart : public BarChart {
    Q_OBJECT
public:
    explicit DBChart(QWidget *parent = nullptr);

    void bind(Dataset &query, const QString &xField, const QString &yField);

private:
    void refresh();

    Dataset *m_query = nullptr;
    QString m_xField;
    QString m_yField;
};
