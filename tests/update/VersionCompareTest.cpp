#include "tests/support/QtPrinters.h"
#include "update/VersionCompare.h"

#include <gtest/gtest.h>

TEST(CompareVersions, ComparesFourNumericPartsOrElseTheBytes)
{
    const struct {
        const char *a;
        const char *b;
        int expected;
    } cases[] = {
        {"1.10", "1.9", 1},
        {"1.2", "1.2.0.0", 0},
        {"1.2b", "1.2a", 1},
        {"2", "10", -1},
        {"1.0.0.0.9", "1", 0},
        {"", "", 0},
        {"", "1", -1},
        {"1.2", "1.2.", -1},
        {"-1", "0", -1},
        {"1.\xff", "1.a", 1},
        // Parts of up to 18 digits are numbers; longer ones fall back to bytes.
        {"123456789012345678", "2", 1},
        {"1234567890123456789", "2", -1},
        {"99999999999999999999", "100000000000000000000", 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(ParseVersionDate, ReadsMonthDayYearOrNothing)
{
    EXPECT_EQ(ParseVersionDate("12/19/2011"), QDate(2011, 12, 19));
    EXPECT_EQ(ParseVersionDate("2/29/2012"), QDate(2012, 2, 29));
    EXPECT_EQ(ParseVersionDate("01/02/0099"), QDate(99, 1, 2));
    for (const char *bad : {"2/29/2011", "13/01/2011", "12/19", "12-19-2011", "a/b/c", "", "12/19/2011 ",
                            " 12/19/2011", "012/19/2011", "12/19/20111", "12/0/2011", "12/19/0"})
        EXPECT_FALSE(ParseVersionDate(bad).has_value()) << bad;
    EXPECT_EQ(FormatVersionDate(QDate(2011, 2, 3)), "02/03/2011");
}
