// What each kind of footer cell shows, on a grid of its own over a small table
// with whole numbers, amounts with and without values, and texts.
#include "gridsvc/DBGrid.h"
#include "gridsvc/DBGridSumList.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/DataSource.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
// Builds a column with only its field name and footer set, leaving every other member at its
// default.
GridColumn column(const QString &field, ColumnFooter footer) { return {.fieldName = field, .footer = footer}; }

// Members are built in declaration order, so the connection opens on the test database's path
// before the dataset and source use it.
struct FooterKinds : testing::Test {
    TestDatabase db;
    Connection connection{db.path()};
    Dataset data{connection};
    DataSource source{&data};
    DBGrid grid;

    void SetUp() override
    {
        connection.execute(Sql("create table kinds (n INTEGER, x DOUBLE, t TEXT)"));
        // Sums follow from these rows: n gives 1 + 2 + 4 = 7, and x gives 1000.5 + 2000.25 =
        // 3000.75, whose average over its two values is 1500.375 because the null is not counted.
        connection.execute(Sql("insert into kinds values (1, 1000.5, '甲'), (2, null, '乙'), (4, 2000.25, '丙')"));
        using enum FooterValueType;
        // Text sums and the unknown field nope both show 0; the last column sums n rather than x,
        // because the footer's own field name wins and "N" still matches n.
        grid.setColumns({column("n", {.valueType = fvtSum}),
                         column("x", {.valueType = fvtAvg}),
                         column("x", {.valueType = fvtSum, .displayFormat = "#,##0.00"}),
                         column("t", {.valueType = fvtSum}),
                         column("nope", {.valueType = fvtSum}),
                         column("n", {.valueType = fvtFieldValue, .fieldName = "t"}),
                         column("t", {.valueType = fvtCount, .displayFormat = "0 条"}),
                         column("t", {.valueType = fvtStaticText, .value = "合计"}),
                         column("t", {.valueType = fvtNon}),
                         column("x", {.valueType = fvtSum, .fieldName = "N"})},
                        {});
        grid.setDataSource(&source);
        grid.sumList().setActive(true);
        data.setUpdateTable("kinds");
        data.setSql(Sql("select rowid, * from kinds"));
        data.open();
    }

    QStringList footers() const
    {
        QStringList texts;
        for (int i = 0; i < grid.columnCount(); ++i)
            texts << grid.footerText(i);
        return texts;
    }
};
} // namespace

TEST_F(FooterKinds, EachKindShowsItsText)
{
    EXPECT_EQ(footers(), (QStringList{"7", "1500.375", "3,000.75", "0", "0", "甲", "3 条", "合计", "", "7"}));
    data.moveTo(2);
    EXPECT_EQ(grid.footerText(5), "丙");
    const DBSum *sum = grid.sumList().FindTotal(GroupOperation::goSum, "X");
    ASSERT_TRUE(sum);
    // The stored total is held in ten-thousandths, 3000.75 × 10,000 = 30,007,500, and the lookup
    // by "X" finds the x column's sum.
    EXPECT_EQ(sum->total, 30007500);
}

TEST_F(FooterKinds, AverageFollowsValuesThatComeAndGo)
{
    data.moveTo(1);
    data.edit();
    data.setFieldValue("x", 3);
    data.post();
    // Filling row 1's null x with 3 gives three values, 3003.75 in all and 1001.25 on average.
    EXPECT_EQ(grid.footerText(1), "1001.25");
    EXPECT_EQ(grid.footerText(2), "3,003.75");

    data.moveTo(2);
    data.deleteCurrent();
    // Deleting 丙 removes n 4 and x 2000.25, which leaves 3, an average of 501.75 over two values,
    // and 乙 as the current row.
    EXPECT_EQ(footers(), (QStringList{"3", "501.75", "1,003.50", "0", "0", "乙", "2 条", "合计", "", "3"}));

    data.moveTo(0);
    data.edit();
    data.setFieldValue("x", QVariant());
    data.post();
    EXPECT_EQ(grid.footerText(1), "3");
}

TEST_F(FooterKinds, CountOfAFieldCountsItsValuesOnly)
{
    DBSumListProducer producer;
    producer.setDataset(&data);
    producer.setSumCollection({{.fieldName = "x", .groupOperation = GroupOperation::goCount}});
    producer.setActive(true);
    // A count is also held in ten-thousandths: two non-null x values give 20,000, filling the null
    // makes 30,000, and deleting that row brings it back.
    EXPECT_EQ(producer.sumCollection()[0].total, 20000);
    data.moveTo(1);
    data.edit();
    data.setFieldValue("x", 1);
    data.post();
    EXPECT_EQ(producer.sumCollection()[0].total, 30000);
    data.deleteCurrent();
    EXPECT_EQ(producer.sumCollection()[0].total, 20000);
}

TEST_F(FooterKinds, InactiveListOrClosedDatasetShowsZero)
{
    grid.sumList().setActive(false);
    EXPECT_EQ(grid.footerText(0), "0");
    EXPECT_EQ(grid.footerText(6), "0 条");
    grid.sumList().setActive(true);
    EXPECT_EQ(grid.footerText(0), "7");
    data.close();
    // A closed dataset zeroes counts and sums and empties the field-value cell, while static text
    // and display formats still apply.
    EXPECT_EQ(footers(), (QStringList{"0", "0", "0", "0", "0", "", "0 条", "合计", "", "0"}));
}
