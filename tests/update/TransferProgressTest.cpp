/*
 * Checks the two pure progress functions. PercentOf(part, whole) rounds halves to even and clamps
 * the result to 0..100. ComputeProgress(bytesRead, contentLength, elapsed milliseconds) fills a
 * TransferProgress with the percent, elapsed seconds, rate and an optional time left, and must
 * survive a zero, unknown, exceeded or near-maximum length and a negative elapsed time.
 */
#include "tests/support/QtPrinters.h"
#include "update/TransferProgress.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PercentOf, RoundsHalvesToEvenAndStaysWithin0To100)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    const struct {
        qint64 part, whole;
        int expected;
    } cases[] = {
        {0, 0, 0}, {1, 3, 33}, {2, 3, 67}, {1, 8, 12}, {3, 8, 38}, {5, 0, 0}, {-1, 10, 0},
        {11, 10, 100}, {kMax - 1, kMax, 100}, {kMax / 2, kMax, 50}, {kMax / 200, kMax, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PercentOf(c.part, c.whole), c.expected) << c.part << "/" << c.whole;
}

TEST(ComputeProgress, NeverDividesByZeroOrOverflows)
{
    const TransferProgress start = ComputeProgress(0, 1000, 0);
    EXPECT_EQ(start.percentsDone, 0);
    EXPECT_FALSE(start.estimatedTimeLeft.has_value());
    EXPECT_EQ(start.transferRate, 0);

    // At zero milliseconds the rate still comes out as 2.0, the KiB read, instead of a division by
    // zero; there is no estimate yet.
    const TransferProgress firstChunk = ComputeProgress(2048, 4096, 0);
    EXPECT_EQ(firstChunk.percentsDone, 50);
    EXPECT_FALSE(firstChunk.estimatedTimeLeft.has_value());
    EXPECT_EQ(firstChunk.transferRate, 2.0);

    // 512 KiB in 4000 ms is 128 KiB per second, and the remaining 512 KiB needs another 4 seconds.
    const TransferProgress half = ComputeProgress(512 * 1024, 1024 * 1024, 4000);
    EXPECT_EQ(half.elapsedSeconds, 4);
    EXPECT_EQ(half.estimatedTimeLeft, 4);
    EXPECT_DOUBLE_EQ(half.transferRate, 128.0);

    const TransferProgress unknown = ComputeProgress(1 << 20, -1, 2000);
    EXPECT_EQ(unknown.percentsDone, 0);
    EXPECT_EQ(unknown.contentLength, -1);
    EXPECT_FALSE(unknown.estimatedTimeLeft.has_value());

    // More bytes than announced gives 100 percent and nothing left to wait for.
    const TransferProgress longer = ComputeProgress(1500, 1000, 3000);
    EXPECT_EQ(longer.percentsDone, 100);
    EXPECT_EQ(longer.estimatedTimeLeft, 0);

    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    const TransferProgress huge = ComputeProgress(kMax / 4, kMax, kMax / 2);
    EXPECT_EQ(huge.percentsDone, 25);
    ASSERT_TRUE(huge.estimatedTimeLeft.has_value());
    EXPECT_GT(*huge.estimatedTimeLeft, 0);

    // A negative elapsed time is treated as zero seconds, so no estimate is made.
    const TransferProgress backwards = ComputeProgress(100, 1000, -5000);
    EXPECT_EQ(backwards.elapsedSeconds, 0);
    EXPECT_FALSE(backwards.estimatedTimeLeft.has_value());
}
