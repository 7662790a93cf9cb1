/*
 * Feeds the chart from a Dataset: bind keeps the query and two column names, connects the query's
 * reset to refresh, and refreshes at once. refresh rebuilds all bars from the current rows.
 */
#include "stats/DBChart.h"

#include "store/Dataset.h"

DBChart::DBChart(QWidget *parent) : BarChart(parent) {}

void DBChart::bind(Dataset &query, const QString &xField, const QString &yField)
{
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = &query;
    m_xField = xField;
    m_yField = yField;
    connect(m_query, &Dataset::resultReset, this, &DBChart::refresh);
    refresh();
}

void DBChart::refresh()
{
    std::vector<Bar> bars;
    if (m_query->isActive()) {
        const int x = m_query->fieldByName(m_xField).index();
        const int y = m_query->fieldByName(m_yField).index();
        bars.reserve(size_t(m_query->recordCount()));
        // Rows with a null x are skipped; an inactive query gives no bars.
        for (int row = 0; row < m_query->recordCount(); ++row)
            if (!m_query->isNull(row, x))
                bars.push_back({m_query->number(row, x), m_query->number(row, y)});
    }
    setBars(std::move(bars));
}
