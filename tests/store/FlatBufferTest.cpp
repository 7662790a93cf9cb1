/*
 * Tests FlatBuffer, a growable array. Filling it with 3,000,000 values takes it from the heap to a
 * mapping, and the test then checks that shrinkToFit, further growth, moving and clear all keep
 * the right size, capacity and contents.
 */
#include "store/FlatBuffer.h"

#include <gtest/gtest.h>

TEST(FlatBuffer, GrowsPastTheMappingSizeKeepingEveryValue)
{
    FlatBuffer<uint32_t> values;
    // 3,000,000 values of 4 bytes each make 12,000,000 bytes.
    constexpr uint32_t kCount = 3'000'000; // 12 MB: starts on the heap, ends as a mapping
    for (uint32_t i = 0; i < kCount; ++i)
        values.push_back(i * 7);
    values.shrinkToFit();
    // After shrinkToFit the capacity equals the size exactly.
    EXPECT_EQ(values.capacity(), kCount);
    for (uint32_t i = 0; i < kCount; i += 9973)
        ASSERT_EQ(values[i], i * 7);
    EXPECT_EQ(values[kCount - 1], (kCount - 1) * 7);

    values.push_back(42); // grows again after the shrink
    EXPECT_EQ(values.back(), 42u);
    EXPECT_EQ(values[kCount - 1], (kCount - 1) * 7);

    FlatBuffer<uint32_t> moved(std::move(values));
    EXPECT_EQ(moved.size(), kCount + 1);
    // The moved-from buffer is left empty.
    EXPECT_EQ(values.size(), 0u);
    moved.clear();
    EXPECT_GE(moved.capacity(), kCount) << "the room stays for the next values";
}

TEST(FlatBuffer, AppendsRunsOfBytes)
{
    FlatBuffer<char> text;
    for (int i = 0; i < 100000; ++i)
        text.append("钢笔", 6);
    EXPECT_EQ(text.size(), 600000u);
    // 钢笔 is 6 bytes in UTF-8. The last of the 100,000 runs starts at 600,000 − 6 = 599,994.
    EXPECT_EQ(std::string(text.data() + 599994, 6), "钢笔");
}
