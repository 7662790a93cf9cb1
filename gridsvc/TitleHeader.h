// The grid's title row: each title a button in its column's colours, with the
// column's sort marker drawn beside the text.
#pragma once
#include "gridsvc/GridColumn.h"

#include <QHeaderView>
#include <vector>

class TitleHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TitleHeader(QWidget *parent = nullptr);

    void setColumns(const std::vector<GridColumn> *columns) { m_columns = columns; }
    void setMarkers(const std::vector<SortMarker> *markers) { m_markers = markers; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    const std::vector<GridColumn> *m_columns = nullptr;
    const std::vector<SortMarker> *m_markers = nullptr;
};
