/*
 * Tests Dataset over a Connection on both engines. RunQuery fills it with a result held in memory,
 * and the cursor moves over that result through recNo, next, last, moveTo and eof. edit and
 * setFieldValue buffer a change, and post writes it to the current row alone, found by its rowid.
 * setSort reorders the fetched rows in memory. The fixture writes three sales through TestDatabase
 * before the connection opens and names the update table, so post and deleteCurrent know which
 * table to write to.
 */
#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/Dataset.h"
#include "store/Dialect.h"
#include "store/mylib.h"
#include "store/SaleRecord.h"
#include "tests/support/TestDatabase.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// Every case runs on both engines, with the same statements and the same answers.
struct Ledger : testing::TestWithParam<EngineKind> {
    // Built from the test parameter, so each case runs once against each engine that kBothEngines
    // lists.
    TestDatabase db{GetParam()};
    std::unique_ptr<Connection> connection;
    std::unique_ptr<Dataset> query;

    void SetUp() override
    {
        // The ledger every case starts from, in rowid order: 钢笔 with profit 7.5, 矿泉水 with a null
        // profit, and Binder with profit -1 dated before the others. The sort cases depend on
        // these three profits and dates.
        db.insertSale({.category = "文具", .name = "钢笔", .cost = 10, .price = 12.5, .quantity = 3, .total = 37.5, .profit = 7.5, .owed = 0, .date = "2026-12-01"});
        db.insertSale({.category = "饮料", .name = "矿泉水", .cost = 1, .price = 2, .quantity = 10, .total = 20, .profit = QVariant(), .owed = 5, .date = "2026-12-03"});
        db.insertSale({.category = "Office", .name = "Binder", .cost = 3, .price = 2, .quantity = 1, .total = 2, .profit = -1, .owed = 0, .date = "2026-11-30"});
        // Opened only after the rows are in, so the first query sees all three.
        connection = std::make_unique<Connection>(db.location());
        query = std::make_unique<Dataset>(*connection);
        // Without an update table, post and deleteCurrent would have no table to write to.
        query->setUpdateTable("data");
    }

    const Dialect &dialect() const { return connection->dialect(); }

    // Reads the named field from every fetched record through text(i, field), so it shows the
    // current order without moving the current record.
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

TEST_P(Ledger, OpenFetchesEveryRowWithFieldsByNameAndRowIdHidden)
{
    // rowid is selected so that post and delete can find each row by its identity.
    RunQuery(*query, Sql("select rowid, * from data"));
    ASSERT_TRUE(query->isActive());
    EXPECT_EQ(query->recordCount(), 3);
    // Sixteen fields even though rowid was selected, because the test expects rowid to stay hidden
    // from the field list.
    EXPECT_EQ(query->fieldCount(), 16);
    EXPECT_EQ(query->fieldIndex("rowid"), -1);
    EXPECT_EQ(query->recNo(), 0);
    // Field names are matched without regard to case: "B" finds column b, which holds the sale's
    // name.
    EXPECT_EQ(query->fieldByName("B").asString(), "钢笔");
    EXPECT_EQ(query->fieldByName(SaleRecord::Name(SaleField::Total)).asString(), "37.5");
    EXPECT_EQ(query->fieldByName(SaleRecord::Name(SaleField::Date)).kind(), FieldKind::Date);
    query->next();
    EXPECT_TRUE(query->fieldByName(SaleRecord::Name(SaleField::Profit)).isNull());
    // A null value reads as an empty string. Only isNull tells it apart from stored empty text.
    EXPECT_EQ(query->fieldByName(SaleRecord::Name(SaleField::Profit)).asString(), "");
    query->last();
    EXPECT_EQ(query->recNo(), 2);
    // Moving past the last record sets eof but leaves recNo on 2, the last valid record.
    query->next();
    EXPECT_TRUE(query->eof());
    EXPECT_EQ(query->recNo(), 2);
}

TEST_P(Ledger, QuoteInABoundValueIsJustACharacter)
{
    db.insertSale({.category = "O'Brien's", .name = "x"});
    // The quote goes in as a bound value, not as SQL text, so it cannot end a literal.
    RunQuery(*query, Sql("select * from data where " + dialect().textEquals("a"), {"O'Brien's"}));
    EXPECT_EQ(query->recordCount(), 1);
    // The pattern %'% matches only O'Brien's, since no other category holds a quote.
    RunQuery(*query, Sql("select * from data where " + dialect().textLike("a"), {"%'%"}));
    EXPECT_EQ(query->recordCount(), 1);
}

TEST_P(Ledger, TextComparisonIgnoresTheCaseOfAsciiLettersOnly)
{
    // Adds a fourth row whose category starts with a capital letter beyond ASCII and whose name
    // holds backslashes and an underscore.
    db.insertSale({.category = "Äpfel", .name = "C:\\Kasse\\bon_1", .date = "2026-12-02"});
    struct Case {
        const char *what;
        bool like;
        const char *column;
        const char *text;
        int rows;
    };
    // Only ASCII letters compare without case, so ÄPFEL matches the stored Äpfel but äPFEL does
    // not. In a LIKE pattern the backslash is a plain character and ? is no wildcard, while each _
    // matches one character: %bon__ covers bon_1 and %bon?1 covers nothing. % alone matches all
    // four rows.
    const Case cases[] = {
        {"equal, other capitals", false, "a", "OFFICE", 1},
        {"equal, a letter beyond ASCII in other case", false, "a", "äPFEL", 0},
        {"equal, that letter as stored", false, "a", "ÄPFEL", 1},
        {"equal, Chinese as stored", false, "b", "钢笔", 1},
        {"like, other capitals", true, "b", "%inDER", 1},
        {"like, a letter beyond ASCII in other case", true, "a", "ä%", 0},
        {"like, the backslash is a character", true, "b", "C:\\kasse\\%", 1},
        {"like, \"_\" is any one character", true, "b", "%bon?1", 0},
        {"like, \"_\" is any one character", true, "b", "%bon__", 1},
        {"like, \"%\" alone", true, "a", "%", 4},
    };
    for (const Case &c : cases) {
        const QString column = QString::fromLatin1(c.column);
        const QString condition = c.like ? dialect().textLike(column) : dialect().textEquals(column);
        RunQuery(*query, Sql("select * from data where " + condition, {QString::fromUtf8(c.text)}));
        EXPECT_EQ(query->recordCount(), c.rows) << c.what << ": " << c.text;
    }
}

TEST_P(Ledger, FailedStatementLeavesTheQueryClosedAndEmpty)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    QSignalSpy closed(query.get(), &Dataset::afterClose);
    try {
        // The quote count in this statement is unbalanced, so the engine rejects it.
        RunQuery(*query, Sql("select * from data where a like '%x'%'"));
        FAIL() << "ran";
    } catch (const DatabaseError &error) {
        EXPECT_FALSE(error.text().isEmpty());
    }
    EXPECT_FALSE(query->isActive());
    EXPECT_EQ(query->recordCount(), 0);
    // The one afterClose comes from closing the result that was open before the failed statement
    // ran.
    EXPECT_EQ(closed.count(), 1);
}

TEST_P(Ledger, RunStatementExecutesAndLeavesTheQueryClosed)
{
    RunQuery(*query, Sql("select * from data"));
    // Runs a statement that returns no rows. The test expects the query that was open to end up
    // closed.
    RunStatement(*query, Sql("delete from data where b = ?", {"钢笔"}));
    EXPECT_FALSE(query->isActive());
    EXPECT_EQ(db.scalar("select count(*) from data").toInt(), 2);
}

TEST_P(Ledger, PostWritesOnlyTheCurrentRowByItsIdentity)
{
    // Two identical sales: only the current one may change.
    db.insertSale({.category = "文具", .name = "钢笔", .cost = 10, .price = 12.5, .quantity = 3, .total = 37.5, .date = "2026-12-01"});
    // The new row copies the first one exactly, so only the rowid tells the two apart.
    RunQuery(*query, Sql("select rowid, * from data"));
    query->last();
    QSignalSpy posted(query.get(), &Dataset::afterPost);
    query->edit();
    query->setFieldValue(SaleRecord::Name(SaleField::Price), QStringLiteral("15"));
    query->setFieldValue(SaleRecord::Name(SaleField::Date), QStringLiteral("2026-12-05"));
    query->post();
    EXPECT_EQ(posted.count(), 1);
    EXPECT_EQ(query->fieldByName(SaleRecord::Name(SaleField::Price)).asFloat(), 15);
    // Ordered by rowid, the first copy keeps price 12.5 and its date, and only the last row, the
    // current one, took the new values.
    EXPECT_EQ(db.rows("select \"2\", day1 from data where b='钢笔' order by rowid"),
              (QList<QVariantList>{{12.5, "2026-12-01"}, {15.0, "2026-12-05"}}));
}

TEST_P(Ledger, ConversionFailureLeavesTheRowAsStored)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    query->edit();
    // The test expects the conversion to throw before anything reaches the buffer or the table.
    EXPECT_THROW(query->setFieldValue(SaleRecord::Name(SaleField::Cost), QStringLiteral("abc")), ConversionError);
    query->cancel();
    EXPECT_FALSE(query->isEditing());
    // Column "1" holds the cost, which is still the 10 inserted in SetUp.
    EXPECT_EQ(db.scalar("select \"1\" from data where b='钢笔'").toDouble(), 10);
}

TEST_P(Ledger, PostOnARowDeletedMeanwhileFailsAndChangesNothing)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    // Deletes the current record behind the query's back, through a separate handle on the same
    // database.
    db.exec("delete from data where b='钢笔'");
    query->edit();
    query->setFieldValue(SaleRecord::Name(SaleField::Category), QStringLiteral("changed"));
    // Failing to post also ends the edit and drops the buffered value. The field reads 文具 again
    // and no row holds changed.
    EXPECT_THROW(query->post(), DatabaseError);
    EXPECT_FALSE(query->isEditing());
    EXPECT_EQ(query->fieldByName(SaleRecord::Name(SaleField::Category)).asString(), "文具");
    EXPECT_EQ(db.scalar("select count(*) from data where a='changed'").toInt(), 0);
}

TEST_P(Ledger, DeleteRemovesTheCurrentRowAndTheNextBecomesCurrent)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    // Record 1 is 矿泉水.
    query->moveTo(1);
    QSignalSpy beforeDelete(query.get(), &Dataset::beforeDelete);
    // After the middle row goes, Binder, which was next, becomes current.
    query->deleteCurrent();
    EXPECT_EQ(beforeDelete.count(), 1);
    EXPECT_EQ(query->recordCount(), 2);
    EXPECT_EQ(query->fieldByName(SaleRecord::Name(SaleField::Name)).asString(), "Binder");
    query->deleteCurrent(); // the last row: the previous one becomes current
    EXPECT_EQ(query->fieldByName(SaleRecord::Name(SaleField::Name)).asString(), "钢笔");
    EXPECT_EQ(db.rows("select b from data"), (QList<QVariantList>{{"钢笔"}}));
}

TEST_P(Ledger, SortOrdersInMemoryAndKeepsTheCurrentRecord)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    query->moveTo(1); // 矿泉水
    // Descending by profit puts the null last. Ascending, below, puts it first. The current record
    // stays 矿泉水 through the reorder.
    query->setSort(SaleRecord::Name(SaleField::Profit) + " DESC");
    EXPECT_EQ(column(SaleRecord::Name(SaleField::Profit)), (QStringList{"7.5", "-1", ""}));
    EXPECT_EQ(query->fieldByName(SaleRecord::Name(SaleField::Name)).asString(), "矿泉水");
    query->setSort(SaleRecord::Name(SaleField::Profit));
    EXPECT_EQ(column(SaleRecord::Name(SaleField::Profit)), (QStringList{"", "-1", "7.5"}));
    query->setSort(SaleRecord::Name(SaleField::Category) + " DESC");
    // Descending text runs in code point order: 饮 (U+996E) above 文 (U+6587) above ASCII.
    EXPECT_EQ(column(SaleRecord::Name(SaleField::Category)), (QStringList{"饮料", "文具", "Office"}));
    query->setSort(SaleRecord::Name(SaleField::Date));
    EXPECT_EQ(column(SaleRecord::Name(SaleField::Date)), (QStringList{"2026-11-30", "2026-12-01", "2026-12-03"}));
    // Naming a field that the result does not have raises AppError.
    EXPECT_THROW(query->setSort("nosuch"), AppError);
}

TEST_P(Ledger, SortByAFieldTheResultLacksChangesNeitherTheSortNorTheOrder)
{
    RunQuery(*query, Sql("select rowid, * from data"));
    const QString byProfit = SaleRecord::Name(SaleField::Profit) + " DESC";
    query->setSort(byProfit);
    const QStringList sorted = column(SaleRecord::Name(SaleField::Name));
    // Read before the failing call, to show that the failed sort leaves the change count as it
    // was.
    const quint64 changes = query->changeCount();
    EXPECT_THROW(query->setSort("nosuch DESC"), AppError);
    EXPECT_EQ(query->sort(), byProfit);
    EXPECT_EQ(column(SaleRecord::Name(SaleField::Name)), sorted);
    EXPECT_EQ(query->changeCount(), changes);
}

TEST_P(Ledger, WholeNumbersComeAsStoredBeyondWhatADoubleHolds)
{
    // 2^53 + 1 = 9007199254740993, which a double cannot hold. It would round to 9007199254740992,
    // so an exact match shows the value never passed through a double.
    const qlonglong large = (qlonglong(1) << 53) + 1;
    RunQuery(*query, Sql("select ? as n, ? as t, 2.75 as r", {large, QString::number(large)}));
    EXPECT_EQ(query->fieldByName("n").asInteger(), large);
    EXPECT_EQ(query->fieldByName("t").asInteger(), large);
    // 2.75 gives 2: the fraction is cut off, not rounded.
    EXPECT_EQ(query->fieldByName("r").asInteger(), 2);
}

TEST_P(Ledger, ASmallerResultAfterALargerOneShowsOnlyItsOwnRows)
{
    // 5000 more rows plus the three from SetUp make the 5003 expected below.
    db.insertSampleSales(5000);
    RunQuery(*query, Sql("select rowid, * from data"));
    ASSERT_EQ(query->recordCount(), 5003);
    RunQuery(*query, Sql("select rowid, * from data where b = ?", {"Binder"}));
    ASSERT_EQ(query->recordCount(), 1);
    // Checks that no row or value from the 5003-row result is left over in the one-row result.
    EXPECT_EQ(column(SaleRecord::Name(SaleField::Name)), QStringList{"Binder"});
    EXPECT_EQ(column(SaleRecord::Name(SaleField::Profit)), QStringList{"-1"});
    RunQuery(*query, Sql("select count(*) as n from data"));
    // The field list also shrinks to the new result's single column.
    EXPECT_EQ(query->fieldCount(), 1);
    EXPECT_EQ(query->fieldByName("n").asInteger(), 5003);
}

INSTANTIATE_TEST_SUITE_P(Engines, Ledger, kBothEngines,
                         testing::PrintToStringParamName());

// SQLite alone keeps values of several kinds in one column.
TEST(LedgerFile, ColumnOfMixedValuesKeepsEveryValueAsText)
{
    // A TestDatabase made without an engine, so a SQLite file, since it offers path().
    TestDatabase db;
    db.exec("create table mixed (v)");
    db.exec("insert into mixed values (NULL), (2), (2.5), ('two')");
    Connection connection(db.path());
    Dataset query(connection);
    RunQuery(query, Sql("select v from mixed"));
    QStringList values;
    for (int i = 0; i < query.recordCount(); ++i)
        values << query.text(i, 0);
    // NULL reads as empty, and 2, 2.5 and two each come back as text in their stored form.
    EXPECT_EQ(values, (QStringList{"", "2", "2.5", "two"}));
}
