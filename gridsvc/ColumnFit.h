// How a grid's visible columns share out its width: in proportion to their base
// widths, except that none gets less than its least width (those keep that and
// the others share what is left), rounded by running totals so that together
// they fill the width exactly whenever their least widths leave room.
#pragma once
#include <vector>

namespace ColumnFit {
struct Column {
    int base;  // at least 1
    int least;
};
// The widths, in the columns' order.
std::vector<int> Widths(const std::vector<Column> &columns, int available);
} // namespace ColumnFit
