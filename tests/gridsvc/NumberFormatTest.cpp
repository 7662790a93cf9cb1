/*
 * Checks NumberFormat::Apply against patterns with digit placeholders, grouping, up to three ';'
 * sections for positive, negative and zero, and quoted literal text.
 */
#include "gridsvc/NumberFormat.h"

#include <gtest/gtest.h>

TEST(NumberFormat, PatternsLayOutTheNumber)
{
    struct Case {
        const char *pattern;
        double value;
        const char *text;
    };
    // With -3, the empty negative section of "0;;'无'" falls back to the positive pattern with a
    // minus. With '0', -0.4 rounds to '0' with no sign.
    const Case cases[] = {
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0.00", -1234567.891, "-1,234,567.89"},
        {"0.##", 2.5, "2.5"},
        {"0.##", 3, "3"},
        {"0.0#", 3, "3.0"},
        {"#.##", 0.5, ".5"},
        {"000", 7, "007"},
        {"0", -0.4, "0"},
        {"0.00;(0.00)", -4.5, "(4.50)"},
        {"0.00;(0.00)", 4.5, "4.50"},
        {"0;-0;'无'", 0, "无"},
        {"0;;'无'", -3, "-3"},
        {"'¥'#,##0.00", 1e6, "¥1,000,000.00"},
        {"0.0 元", 2.26, "2.3 元"},
        {"\"合计:\"0", 12, "合计:12"},
        {"'n/a'", 5, "n/a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberFormat::Apply(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text)) << c.pattern;
}
