/*
 * Checks that ColumnFit::Widths shares an available width among columns in proportion to each
 * column's first number, while holding each at or above its second number, the least width.
 */
#include "gridsvc/ColumnFit.h"

#include <gtest/gtest.h>

TEST(ColumnFit, ColumnsShareTheWidthNoneBelowItsLeast)
{
    struct Case {
        const char *name;
        std::vector<ColumnFit::Column> columns;
        int available;
        std::vector<int> widths;
    };
    // In the last case the least widths of 50 and 50 win, even though together they overrun the 80
    // available.
    const Case cases[] = {
        {"in proportion, rounded by running totals", {{60, 8}, {60, 8}, {80, 8}}, 101, {30, 30, 41}},
        {"a total wider than its share", {{60, 8}, {60, 70}, {80, 8}}, 200, {55, 70, 75}},
        {"a base width far beyond the others", {{10000, 8}, {1, 8}, {1, 8}}, 100, {84, 8, 8}},
        {"least widths beyond the width", {{60, 50}, {60, 50}}, 80, {50, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> widths = ColumnFit::Widths(c.columns, c.available);
        EXPECT_EQ(widths, c.widths);
    }
}
