// The data grid as a print-out reads it: the one place that knows the grid's
// columns, the ledger's records and the footer behind them.
#pragma once
#include "gridsvc/print/PrintedGrid.h"

#include <QPointer>

class DBGrid;
class Dataset;

class DBGridPrintSource : public PrintedGrid {
public:
    // Follows the grid's dataset of this moment; another dataset later, the grid
    // going away or the dataset closing makes the source closed.
    explicit DBGridPrintSource(const DBGrid &grid);

    bool isOpen() const override;
    std::vector<PrintedColumn> columns() const override;
    PrintedLook look() const override;
    int rowCount() const override;
    int footerRowCount() const override { return 1; }
    QString cellText(int row, int column) const override;
    std::optional<double> sumValue(int row, int column) const override;
    QString sumText(int column, const FixedPoint::Amount &total) const override;
    quint64 changeCount() const override;

private:
    int fieldOf(int column, const std::vector<int> &fields) const;

    QPointer<const DBGrid> m_grid;
    QPointer<const Dataset> m_dataset;
    // Grid column and dataset field of each printed column, as of columns().
    mutable std::vector<int> m_gridColumns;
    mutable std::vector<int> m_fields;
    mutable std::vector<int> m_sumFields; // the field a sum footer adds up
};
