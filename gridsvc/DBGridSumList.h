// The sum list of a data grid: one total for each footer that sums, averages or
// counts, following the grid's dataset, and the text of every footer cell.
#pragma once
#include "gridsvc/DBSumListProducer.h"
#include "gridsvc/GridColumn.h"
#include "store/FieldKind.h"

class DBGrid;

class DBGridSumList : public DBSumListProducer {
    Q_OBJECT
public:
    explicit DBGridSumList(DBGrid &grid);

    // Makes the items match the grid's column footers, and recounts.
    void takeFootersFromColumns();
    // The text of the column's footer cell.
    QString footerText(int column) const;

private:
    QString totalText(int column, GroupOperation operation) const;

    DBGrid &m_grid;
};
