// One column of a fetched result: the storage it settles on for each mix of
// values, and that every value reads back the same whatever the storage became.
#include "store/ColumnStore.h"
#include "store/Connection.h"

#include <gtest/gtest.h>

namespace {
using Storage = ColumnStore::Storage;

const QString kLong128 = QString(128, u'x');        // its length takes two bytes
const QString kChinese300 = QString(100, u'笔');    // 300 bytes of UTF-8
const QString kLong20000 = QString(20000, u'长');   // 60000 bytes: three length bytes

// The values as the engine hands them over, fetched from a table without types.
ColumnStore fetched(const QVariantList &values)
{
    // A fresh in-memory database per call; the column has no declared type, so the engine returns
    // each value with its own type.
    Connection connection(QStringLiteral(":memory:"));
    connection.execute("create table t(v)");
    for (const QVariant &value : values)
        connection.execute(Sql("insert into t values (?)", {value}));
    // Ordered by rowid so rows come back in insertion order and line up with the case's values.
    const auto rows = connection.query(Sql("select v from t order by rowid"));
    ColumnStore column;
    while (rows->next())
        column.append(rows->cell(0));
    // Called once every row is appended, before the column is read.
    column.finishFetch();
    return column;
}

// texts holds one entry per row and so also gives the expected row count.
struct Case {
    const char *what;
    QVariantList values;
    Storage storage;
    QStringList texts; // each row as the grid shows it
};

// Lets gtest name a failing case by its label.
void PrintTo(const Case &c, std::ostream *out) { *out << c.what; }

class ColumnStoreCases : public testing::TestWithParam<Case> {};
} // namespace

TEST_P(ColumnStoreCases, SettlesOnAStorageAndReadsEveryValueBack)
{
    const Case &c = GetParam();
    ColumnStore column = fetched(c.values);
    EXPECT_EQ(column.storage(), c.storage);
    ASSERT_EQ(column.size(), uint32_t(c.texts.size()));
    for (uint32_t row = 0; row < column.size(); ++row) {
        const QVariant given = c.values[row];
        EXPECT_EQ(column.isNull(row), given.isNull()) << row;
        EXPECT_EQ(column.text(row), c.texts[row]) << row;
        // Only integers and reals are also read as numbers; nulls and texts are checked through
        // text alone.
        if (given.typeId() == QMetaType::Double || given.typeId() == QMetaType::LongLong) {
            EXPECT_EQ(column.number(row), given.toDouble()) << row;
        }
    }
}

// The storage widens from Unset to Integer to Real to Text, whichever order the values come in;
// only nulls or no rows leave it Unset, and a real in a text column reads as 1E-5.
INSTANTIATE_TEST_SUITE_P(
    Mixes, ColumnStoreCases,
    testing::Values(
        Case{"no rows", {}, Storage::Unset, {}},
        Case{"only nulls", {QVariant(), QVariant()}, Storage::Unset, {"", ""}},
        Case{"integers", {qlonglong(42), QVariant(), qlonglong(-7)}, Storage::Integer, {"42", "", "-7"}},
        Case{"integers then a real", {qlonglong(3), 2.5, qlonglong(-1)}, Storage::Real, {"3", "2.5", "-1"}},
        Case{"a real then integers", {QVariant(), 0.1, qlonglong(4)}, Storage::Real, {"", "0.1", "4"}},
        Case{"numbers then a text", {qlonglong(7), 2.5, QStringLiteral("two"), QVariant()}, Storage::Text,
             {"7", "2.5", "two", ""}},
        Case{"a text then numbers", {QStringLiteral("钢笔"), qlonglong(12), 1e-5}, Storage::Text,
             {"钢笔", "12", "1E-5"}},
        Case{"empty and long texts", {QString(""), kLong128, kChinese300, QVariant(), kLong20000},
             Storage::Text, {"", kLong128, kChinese300, "", kLong20000}},
        Case{"a long text after numbers", {1.5, kLong128}, Storage::Text, {"1.5", kLong128}}));

// Setting values after the fetch widens the storage as needed, and the other rows keep their text:
// the 0.5 set into an integer column still reads "0.5" once the column is text.
TEST(ColumnStore, AChangedValueWidensTheColumnAndKeepsTheOthers)
{
    ColumnStore column = fetched({qlonglong(1), qlonglong(2), kLong128});
    ASSERT_EQ(column.storage(), Storage::Text);
    column.set(0, QStringLiteral("一"));
    column.set(2, 3.25);
    EXPECT_EQ(column.text(0), "一");
    EXPECT_EQ(column.text(1), "2");
    EXPECT_EQ(column.text(2), "3.25");

    ColumnStore integers = fetched({qlonglong(1), qlonglong(2)});
    integers.set(1, 0.5);
    EXPECT_EQ(integers.storage(), Storage::Real);
    EXPECT_EQ(integers.text(0), "1");
    integers.set(0, kChinese300);
    EXPECT_EQ(integers.storage(), Storage::Text);
    EXPECT_EQ(integers.text(0), kChinese300);
    EXPECT_EQ(integers.text(1), "0.5");
    integers.set(1, QVariant());
    EXPECT_TRUE(integers.isNull(1));
}

// integer() keeps all 64 bits rather than going through a double; from text, "2.9" gives 2, "x"
// gives 0, and 1e300 gives the largest qlonglong.
TEST(ColumnStore, WholeNumbersReadBackExactlyBeyondDoublePrecision)
{
    const qlonglong large = (qlonglong(1) << 53) + 1; // the first integer a double cannot hold
    ColumnStore integers = fetched({large, std::numeric_limits<qlonglong>::max()});
    EXPECT_EQ(integers.integer(0), large);
    EXPECT_EQ(integers.integer(1), std::numeric_limits<qlonglong>::max());
    ColumnStore texts = fetched({QString::number(large), QStringLiteral("2.9"), QStringLiteral("x"), 1e300});
    EXPECT_EQ(texts.integer(0), large);
    EXPECT_EQ(texts.integer(1), 2);
    EXPECT_EQ(texts.integer(2), 0);
    EXPECT_EQ(texts.integer(3), std::numeric_limits<qlonglong>::max());
}

TEST(ColumnStoreDeathTest, ARowPastTheEndStopsTheProgramInsteadOfWritingOverMemory)
{
    // The store's checks are compiled into every build, the one the tests run included.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    ColumnStore column = fetched({qlonglong(1)});
    // Row 5 in a one-row column must end the process with a message matching the failed check.
    EXPECT_DEATH(column.set(5, 2.0), "row < m_rows");
}
