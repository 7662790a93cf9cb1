/*
 * Checks that Grouped puts commas between thousands and rounds to at most three decimals without
 * trailing zeros; 999.9996 rounds up to 1,000, and ±0.0004 gives 0 with no sign.
 */
#include "stats/ChartNumber.h"

#include <gtest/gtest.h>

TEST(ChartNumber, GroupsThousandsAndKeepsAtMostThreeDecimals)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},          {12, "12"},           {999, "999"},         {1000, "1,000"},
        {1234.5, "1,234.5"}, {-1234.5, "-1,234.5"}, {0.125, "0.125"},   {1234567.25, "1,234,567.25"},
        {42.75, "42.75"},  {999.9996, "1,000"},  {0.0004, "0"},       {-0.0004, "0"},
        {-12, "-12"},      {100000, "100,000"},  {2.5e11, "250,000,000,000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChartNumber::Grouped(c.value), QString::fromUtf8(c.text)) << c.value;
}
