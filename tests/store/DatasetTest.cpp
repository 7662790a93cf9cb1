#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "tests/support/TestDatabase.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
struct Ledger : testing::Test {
    TestDatabase db;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<Dataset> query;

    void SetUp() override
    {
        db.insertSale({.a = "文具", .b = "钢笔", .price1 = 10, .price2 = 12.5, .qty3 = 3, .total6 = 37.5, .profit4 = 7.5, .owed5 = 0, .day1 = "2026-12-01"});
        db.insertSale({.a = "饮料", .b = "矿泉水", .price1 = 1, .price2 = 2, .qty3 = 10, .total6 = 20, .profit4 = QVariant(), .owed5 = 5, .day1 = "2026-12-03"});
        db.insertSale({.a = "Office", .b = "Binder", .price1 = 3, .price2 = 2, .qty3 = 1, .total6 = 2, .profit4 = -1, .owed5 = 0, .day1 = "2026-11-30"});
        connection = std::make_unique<Connection>(db.path());
        query = std::make_unique<Dataset>(*connection);
        query->setUpdateTable("data");
    }

    QStringList column(const QString &name)
    {
        QStringList values;
        const int field = query->fieldIndex(name);
        for (int i = 0; i < query->recordCount(); ++i)
            values << query->text(i, field);
        return values;
    }
};
} // namespace

TEST_F(Ledger, OpenFetchesEveryRowWithFieldsByNameAndRowIdHidden)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    ASSERT_TRUE(query->isActive());
    EXPECT_EQ(query->recordCount(), 3);
    EXPECT_EQ(query->fieldCount(), 16);
    EXPECT_EQ(query->fieldIndex("rowid"), -1);
    EXPECT_EQ(query->recNo(), 0);
    EXPECT_EQ(query->fieldByName("B").asString(), "钢笔");
    EXPECT_EQ(query->fieldByName("6").asString(), "37.5");
    EXPECT_EQ(query->fieldByName("day1").kind(), FieldKind::Date);
    query->next();
    EXPECT_TRUE(query->fieldByName("4").isNull());
    EXPECT_EQ(query->fieldByName("4").asString(), "");
    query->last();
    EXPECT_EQ(query->recNo(), 2);
    query->next();
    EXPECT_TRUE(query->eof());
    EXPECT_EQ(query->recNo(), 2);
}

TEST_F(Ledger, QuoteInABoundValueIsJustACharacter)
{
    db.insertSale({.a = "O'Brien's", .b = "x"});
    RunQuery(*query, Sql("select * from data where a = ?", {"O'Brien's"}));
    EXPECT_EQ(query->recordCount(), 1);
    RunQuery(*query, Sql("select * from data where a like ?", {"%'%"}));
    EXPECT_EQ(query->recordCount(), 1);
}

TEST_F(Ledger, TextComparisonIgnoresLetterCase)
{
    RunQuery(*query, Sql("select * from data where a = ?", {"OFFICE"}));
    EXPECT_EQ(query->recordCount(), 1);
    RunQuery(*query, Sql("select * from data where b like ?", {"%inDER"}));
    EXPECT_EQ(query->recordCount(), 1);
    RunQuery(*query, Sql("select * from userdb where username = ? and passwd = ?", {"超级管理员", "847"}));
    EXPECT_EQ(query->recordCount(), 1);
}

TEST_F(Ledger, FailedStatementLeavesTheQueryClosedAndEmpty)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    QSignalSpy closed(query.get(), &Dataset::afterClose);
    try {
        RunQuery(*query, Sql("select * from data where a like '%x'%'"));
        FAIL() << "ran";
    } catch (const DatabaseError &error) {
        EXPECT_FALSE(error.text().isEmpty());
    }
    EXPECT_FALSE(query->isActive());
    EXPECT_EQ(query->recordCount(), 0);
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(Ledger, RunStatementExecutesAndLeavesTheQueryClosed)
{
    RunQuery(*query, Sql("select * from data"));
    RunStatement(*query, Sql("delete from data where b = ?", {"钢笔"}));
    EXPECT_FALSE(query->isActive());
    EXPECT_EQ(db.scalar("select count(*) from data").toInt(), 2);
}

TEST_F(Ledger, PostWritesOnlyTheCurrentRowByItsIdentity)
{
    // Two identical sales: only the current one may change.
    db.insertSale({.a = "文具", .b = "钢笔", .price1 = 10, .price2 = 12.5, .qty3 = 3, .total6 = 37.5, .day1 = "2026-12-01"});
    RunQuery(*query, Sql("select rowid, * from data"));
    query->last();
    QSignalSpy posted(query.get(), &Dataset::afterPost);
    query->edit();
    query->setFieldValue("2", QStringLiteral("15"));
    query->setFieldValue("day1", QStringLiteral("2026-12-05"));
    query->post();
    EXPECT_EQ(posted.count(), 1);
    EXPECT_EQ(query->fieldByName("2").asFloat(), 15);
    EXPECT_EQ(db.rows("select \"2\", day1 from data where b='钢笔' order by rowid"),
              (QList<QVariantList>{{12.5, "2026-12-01"}, {15.0, "2026-12-05"}}));
}

TEST_F(Ledger, ConversionFailureLeavesTheRowAsStored)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    query->edit();
    EXPECT_THROW(query->setFieldValue("1", QStringLiteral("abc")), ConversionError);
    query->cancel();
    EXPECT_FALSE(query->isEditing());
    EXPECT_EQ(db.scalar("select \"1\" from data where b='钢笔'").toDouble(), 10);
}

TEST_F(Ledger, PostOnARowDeletedMeanwhileFailsAndChangesNothing)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    db.exec("delete from data where b='钢笔'");
    query->edit();
    query->setFieldValue("a", QStringLiteral("changed"));
    EXPECT_THROW(query->post(), DatabaseError);
    EXPECT_FALSE(query->isEditing());
    EXPECT_EQ(query->fieldByName("a").asString(), "文具");
    EXPECT_EQ(db.scalar("select count(*) from data where a='changed'").toInt(), 0);
}

TEST_F(Ledger, DeleteRemovesTheCurrentRowAndTheNextBecomesCurrent)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    query->moveTo(1);
    QSignalSpy beforeDelete(query.get(), &Dataset::beforeDelete);
    query->deleteCurrent();
    EXPECT_EQ(beforeDelete.count(), 1);
    EXPECT_EQ(query->recordCount(), 2);
    EXPECT_EQ(query->fieldByName("b").asString(), "Binder");
    query->deleteCurrent(); // the last row: the previous one becomes current
    EXPECT_EQ(query->fieldByName("b").asString(), "钢笔");
    EXPECT_EQ(db.rows("select b from data"), (QList<QVariantList>{{"钢笔"}}));
}

TEST_F(Ledger, SortOrdersInMemoryAndKeepsTheCurrentRecord)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    query->moveTo(1); // 矿泉水
    query->setSort("4 DESC");
    EXPECT_EQ(column("4"), (QStringList{"7.5", "-1", ""}));
    EXPECT_EQ(query->fieldByName("b").asString(), "矿泉水");
    query->setSort("4");
    EXPECT_EQ(column("4"), (QStringList{"", "-1", "7.5"}));
    query->setSort("a DESC");
    EXPECT_EQ(column("a"), (QStringList{"饮料", "文具", "Office"}));
    query->setSort("day1");
    EXPECT_EQ(column("day1"), (QStringList{"2026-11-30", "2026-12-01", "2026-12-03"}));
    EXPECT_THROW(query->setSort("nosuch"), AppError);
}

TEST_F(Ledger, ColumnOfMixedValuesKeepsEveryValueAsText)
{
    db.exec("create table mixed (v)");
    db.exec("insert into mixed values (NULL), (2), (2.5), ('two')");
    RunQuery(*query, Sql("select v from mixed"));
    EXPECT_EQ(column("v"), (QStringList{"", "2", "2.5", "two"}));
}

TEST_F(Ledger, ASmallerResultAfterALargerOneShowsOnlyItsOwnRows)
{
    db.insertSampleSales(5000);
    RunQuery(*query, Sql("select rowid, * from data"));
    ASSERT_EQ(query->recordCount(), 5003);
    RunQuery(*query, Sql("select rowid, * from data where b = ?", {"Binder"}));
    ASSERT_EQ(query->recordCount(), 1);
    EXPECT_EQ(column("b"), QStringList{"Binder"});
    EXPECT_EQ(column("4"), QStringList{"-1"});
    RunQuery(*query, Sql("select count(*) as n from data"));
    EXPECT_EQ(query->fieldCount(), 1);
    EXPECT_EQ(query->fieldByName("n").asInteger(), 5003);
}
