/*
 * Checks the conversion between dates and the program's text form: writing pads month, day and
 * time to two digits and leaves out a midnight time, while reading accepts only year-month-day and
 * reports anything else as no date or as a ConversionError.
 */
#include "platform/AppError.h"
#include "platform/DateText.h"

#include <gtest/gtest.h>

TEST(DateText, WritesDatesAndTimesInTheProgramFormat)
{
    EXPECT_EQ(DateText::FromDate(QDate(2026, 3, 7)), "2026-03-07");
    EXPECT_EQ(DateText::FromDateTime(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1))), "2026-03-07 09:05:01");
    EXPECT_EQ(DateText::FromDateTime(QDateTime(QDate(2026, 3, 7), QTime(0, 0))), "2026-03-07");
}

TEST(DateText, ReadsYearMonthDayAndRefusesTheRest)
{
    EXPECT_EQ(DateText::ToDate(" 2026-3-7 "), QDate(2026, 3, 7));
    EXPECT_EQ(DateText::ToDate("2026-12-31"), QDate(2026, 12, 31));
    // Empty text, an impossible day, slashes, day-first order and letters each read as no date.
    for (const char *bad : {"", "2026-02-30", "2026/03/07", "07-03-2026x", "abc"})
        EXPECT_FALSE(DateText::ToDate(QString::fromUtf8(bad)).has_value()) << bad;
    try {
        DateText::ToDateOrThrow("2026-13-01");
        FAIL() << "no error";
    } catch (const ConversionError &error) {
        EXPECT_EQ(error.text(), "'2026-13-01' is not a valid date");
    }
}
