// Where a grid's parts go on an exported sheet: the heading rows of its visible
// columns and their widths, the dataset field behind each cell of a record row,
// and the footer texts.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class Dataset;

// One column of a grid as an export sees it.
struct SheetColumn {
    QString fieldName;
    QString title;  // cut at every "|" into heading rows
    QString footer; // the static text of its footer cell
    int width = 0;  // in pixels
    bool visible = true;
};

struct SheetLayout {
    // The dataset field of a record cell that is always written blank.
    static constexpr int kBlankField = -1;

    // One entry per visible column, left to right: its title cut at every "|".
    std::vector<QStringList> headings;
    int headingRows = 1;
    // The width of each visible column, left to right, in pixels.
    std::vector<int> widths;
    // Dataset field per cell of a record row: the visible columns' fields in
    // column order, then every field no column shows, in the dataset's order.
    // Hidden columns take no cell.
    std::vector<int> recordFields;
    // The static footer text of each visible column.
    QStringList footers;

    // `columns` left to right as shown, hidden ones included; the dataset must be open.
    static SheetLayout FromColumns(const std::vector<SheetColumn> &columns, const Dataset &dataset);
};
