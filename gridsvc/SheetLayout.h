// Where a grid's parts go on an exported sheet: the heading rows of its visible
// columns, the dataset field behind each cell of a record row, and the footer texts.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class DBGrid;

struct SheetLayout {
    // The dataset field of a record cell that is always written blank.
    static constexpr int kBlankField = -1;

    // One entry per visible column, left to right: its title cut at every "|".
    std::vector<QStringList> headings;
    int headingRows = 1;
    // Dataset field per cell of a record row: the visible columns' fields in
    // column order, then every field no column shows, in the dataset's order.
    // Hidden columns take no cell.
    std::vector<int> recordFields;
    // The static footer text of each visible column.
    QStringList footers;

    // The grid's dataset must be open.
    static SheetLayout FromGrid(const DBGrid &grid);
};
