#include "gridsvc/ColumnFit.h"

#include <QtGlobal>

namespace ColumnFit {

std::vector<int> Widths(const std::vector<Column> &columns, int available)
{
    // Columns whose share would be below their least width keep that width, which
    // leaves less to share for the others: repeat until no share is too small.
    std::vector<bool> atLeast(columns.size(), false);
    qint64 sharedBase = 0;
    qint64 shared = 0;
    for (bool pinned = true; pinned;) {
        pinned = false;
        sharedBase = 0;
        shared = available;
        for (size_t i = 0; i < columns.size(); ++i)
            atLeast[i] ? shared -= columns[i].least : sharedBase += columns[i].base;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (!atLeast[i] && (shared <= 0 || shared * columns[i].base / sharedBase < columns[i].least)) {
                atLeast[i] = true;
                pinned = true;
            }
        }
    }

    std::vector<int> widths;
    qint64 used = 0;
    qint64 accumulatedBase = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (atLeast[i]) {
            widths.push_back(columns[i].least);
            continue;
        }
        accumulatedBase += columns[i].base;
        // Share out by running totals so the rounding never leaves a gap.
        const qint64 right = shared * accumulatedBase / sharedBase;
        widths.push_back(int(right - used));
        used = right;
    }
    return widths;
}

} // namespace ColumnFit
