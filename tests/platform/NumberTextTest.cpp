#include "platform/AppError.h"
#include "platform/NumberText.h"

#include <gtest/gtest.h>

struct FormatCase {
    double value;
    const char *text;
};

class GeneralFormat : public testing::TestWithParam<FormatCase> {};

// 0.1 * 3 is 0.30000000000000004 as a double, which fifteen digits round to 0.3; 2.0 / 3 * 1000
// ends in ...6667 because the sixteenth digit rounds the fifteenth up.
TEST_P(GeneralFormat, WritesShortestFormWithFifteenDigits)
{
    EXPECT_EQ(NumberText::FromDouble(GetParam().value).toStdString(), GetParam().text);
}

// The pairs mark the switch to exponent form: 0.0001 stays plain while 0.00001 becomes 1E-5, and
// fifteen nines stay plain while 1e15 becomes 1E15.
INSTANTIATE_TEST_SUITE_P(Cases, GeneralFormat,
    testing::Values(FormatCase{0, "0"}, FormatCase{37.5, "37.5"}, FormatCase{-2, "-2"},
                    FormatCase{0.1 * 3, "0.3"}, FormatCase{16, "16"}, FormatCase{1234567.25, "1234567.25"},
                    FormatCase{0.0001, "0.0001"}, FormatCase{0.00001, "1E-5"}, FormatCase{-0.000025, "-2.5E-5"},
                    FormatCase{999999999999999, "999999999999999"}, FormatCase{1e15, "1E15"},
                    FormatCase{1.5e20, "1.5E20"}, FormatCase{1.0 / 3, "0.333333333333333"},
                    FormatCase{2.0 / 3 * 1000, "666.666666666667"}, FormatCase{100, "100"},
                    // Rounding up would pass the largest double; the last digit is cut off instead.
                    FormatCase{1.7976931348623157e308, "1.79769313486231E308"},
                    FormatCase{-1.7976931348623157e308, "-1.79769313486231E308"},
                    FormatCase{1.7976931348623e308, "1.7976931348623E308"}));

// Values at the edges of the double range: the largest, the smallest normal, a negative subnormal,
// and numbers just below 1e308.
class WrittenNumber : public testing::TestWithParam<double> {};

TEST_P(WrittenNumber, ReadsBack)
{
    // The second text is compared with the first, not the double with the original, because
    // fifteen digits cannot hold every double; the largest double reads back from
    // 1.79769313486231E308 as a slightly smaller value.
    const QString text = NumberText::FromDouble(GetParam());
    const auto back = NumberText::ToDouble(text);
    ASSERT_TRUE(back.has_value()) << text.toStdString();
    EXPECT_EQ(NumberText::FromDouble(*back), text);
}

INSTANTIATE_TEST_SUITE_P(Extremes, WrittenNumber,
    testing::Values(1.7976931348623157e308, -1.7976931348623157e308, 1.797693134862315e308, 2.2250738585072014e-308,
                    -4.9406564584124654e-324, 1e308, 9.99999999999999e307, 0.1 * 3));

// value is only compared when valid is true.
struct ReadCase {
    const char *text;
    bool valid;
    double value;
};

class NumberReading : public testing::TestWithParam<ReadCase> {};

TEST_P(NumberReading, AcceptsOnlyTheStandardForm)
{
    // Spaces around the number, a leading sign and a bare leading or trailing point are accepted;
    // a comma, a doubled sign, an exponent with no digits, an out-of-range exponent and full-width
    // digits are refused.
    const auto value = NumberText::ToDouble(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(value.has_value(), GetParam().valid) << GetParam().text;
    if (GetParam().valid) {
        EXPECT_DOUBLE_EQ(*value, GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberReading,
    testing::Values(ReadCase{"12.5", true, 12.5}, ReadCase{" 3 ", true, 3}, ReadCase{"-7", true, -7},
                    ReadCase{"+0.5", true, 0.5}, ReadCase{".5", true, 0.5}, ReadCase{"2.", true, 2},
                    ReadCase{"1E-5", true, 1e-5}, ReadCase{"1.5e+3", true, 1500}, ReadCase{"", false, 0},
                    ReadCase{" ", false, 0}, ReadCase{".", false, 0}, ReadCase{"1.2.3", false, 0},
                    ReadCase{"abc", false, 0}, ReadCase{"12a", false, 0}, ReadCase{"1,5", false, 0},
                    ReadCase{"1e", false, 0}, ReadCase{"1e999", false, 0}, ReadCase{"--1", false, 0},
                    ReadCase{"１２", false, 0}));

// FAIL right after the call makes a missing exception a failure; the catch then checks the exact
// wording with the text in quotes.
TEST(NumberReading, ConversionErrorNamesTheText)
{
    try {
        NumberText::ToDoubleOrThrow(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const ConversionError &error) {
        EXPECT_EQ(error.text(), QStringLiteral("'abc' is not a valid floating point value"));
    }
}
