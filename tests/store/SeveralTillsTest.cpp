// Several tills on one ledger, each with its own connection, as on a shared
// server (and, on one machine, a shared file).
#include "platform/Clock.h"
#include "store/AppendTable.h"
#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "store/SaleRecord.h"
#include "tests/support/TestDatabase.h"
#include "users/LoginLog.h"

#include <gtest/gtest.h>

#include <barrier>
#include <set>
#include <thread>

namespace {
// One till: its connection, its ledger query and the table it appends sales to.
struct Till {
    // connection is declared before the three queries that use it, so it is built first and
    // destroyed last.
    explicit Till(const QString &location) : connection(location), ledger(connection), sales(connection), log(connection)
    {
        // ledger gets an update table so that edits and deletes made through it reach data.
        ledger.setUpdateTable(QLatin1String(SaleRecord::kTable));
        sales.setTableName(QLatin1String(SaleRecord::kTable));
        // The append table is opened once here, before any add calls append on it.
        sales.open();
    }

    // Orders by rowid so that the record order, and the first record, match the order of the adds.
    void list() { RunQuery(ledger, Sql("select rowid, * from data order by rowid")); }

    // Each call appends one row and posts it right away, so the sale is in the database when add
    // returns.
    void add(const QString &name, double total)
    {
        sales.append();
        sales.setFieldValue(SaleRecord::Name(SaleField::Name), name);
        sales.setFieldValue(SaleRecord::Name(SaleField::Total), total);
        sales.setFieldValue(SaleRecord::Name(SaleField::Date), QStringLiteral("2026-12-12"));
        sales.post();
    }

    QStringList names()
    {
        QStringList names;
        const int field = ledger.fieldIndex(SaleRecord::Name(SaleField::Name));
        for (int i = 0; i < ledger.recordCount(); ++i)
            names << ledger.text(i, field);
        return names;
    }

    Connection connection;
    Dataset ledger;
    AppendTable sales;
    Dataset log;
};

// db is declared first, so it exists before each Till opens its own connection to it.
class SeveralTills : public testing::TestWithParam<EngineKind> {
protected:
    TestDatabase db{GetParam()};
    Till first{db.location()};
    Till second{db.location()};
};
} // namespace

TEST_P(SeveralTills, ASaleAddedAtOneTillAppearsAtTheOtherAfterItsNextListing)
{
    first.add("钢笔", 12.5);
    second.list();
    first.add("墨水", 3);
    // The listing taken before 墨水 was added still shows only 钢笔.
    EXPECT_EQ(second.names(), (QStringList{"钢笔"})) << "a listing is what the ledger held when it ran";
    second.list();
    EXPECT_EQ(second.names(), (QStringList{"钢笔", "墨水"}));
}

TEST_P(SeveralTills, ChangingASaleTheOtherTillDeletedWritesNothing)
{
    const struct {
        const char *what;
        void (*change)(Dataset &);
    } cases[] = {
        {"modify", [](Dataset &ledger) {
             ledger.edit();
             ledger.setFieldValue(SaleRecord::Name(SaleField::Name), QStringLiteral("改过"));
             ledger.post();
         }},
        {"delete", [](Dataset &ledger) { ledger.deleteCurrent(); }},
    };
    for (const auto &c : cases) {
        // Clears the sales left by the previous case, so both cases start from the same two rows.
        db.exec("delete from data");
        first.add("钢笔", 12.5);
        first.add("墨水", 3);
        first.list();
        second.list();
        // Right after a listing the current record is the first one, 钢笔.
        second.ledger.deleteCurrent(); // 钢笔, the first sale, at the other till

        // For both a modify and a delete, the test expects RowGoneError from the first till and no
        // change to the table.
        EXPECT_THROW(c.change(first.ledger), RowGoneError) << c.what;
        EXPECT_EQ(db.rows("select b from data"), (QList<QVariantList>{{"墨水"}})) << c.what;
        EXPECT_EQ(first.names(), (QStringList{"钢笔", "墨水"})) << c.what << ": the listing stays until it is renewed";
    }
}

TEST_P(SeveralTills, TwoTillsAddingAtTheSameMomentBothSucceed)
{
    constexpr int kSalesEach = 40;
    // Both threads wait at the barrier, so their adds start together.
    std::barrier start(2);
    std::atomic<int> failures{0};
    auto addSales = [&](Till &till, const QString &name) {
        start.arrive_and_wait();
        for (int i = 0; i < kSalesEach; ++i) {
            try {
                till.add(name, i);
            } catch (const DatabaseError &) {
                // Failures are counted rather than thrown, so both threads always run to the end
                // and are joined.
                ++failures;
            }
        }
    };
    std::thread one(addSales, std::ref(first), QStringLiteral("钢笔"));
    std::thread other(addSales, std::ref(second), QStringLiteral("墨水"));
    one.join();
    other.join();

    EXPECT_EQ(failures, 0);
    const QString total = SaleRecord::Name(SaleField::Total);
    // Each till adds totals 0 to 39, which sum to 780.
    EXPECT_EQ(db.rows("select b, count(*), sum(\"" + total + "\") from data group by b order by b"),
              (QList<QVariantList>{{"墨水", kSalesEach, 780.0}, {"钢笔", kSalesEach, 780.0}}));
    first.list();
    std::set<qint64> distinct;
    for (int i = 0; i < first.ledger.recordCount(); ++i) {
        // rowId reads the current record, so the cursor has to move to each one.
        first.ledger.moveTo(i);
        distinct.insert(first.ledger.rowId());
    }
    // Two tills of 40 sales each must give 80 distinct rowids.
    EXPECT_EQ(distinct.size(), size_t(2 * kSalesEach)) << "every sale has its own identity";
}

TEST_P(SeveralTills, EachLoginWritesItsOwnRecordAndEndTime)
{
    // Fixed clock times make the begin and end times known in advance.
    Clock::Set(QDateTime(QDate(2026, 12, 12), QTime(8, 0, 0)));
    const int morning = LoginLog::WriteStart(first.log, "早班");
    Clock::Set(QDateTime(QDate(2026, 12, 12), QTime(8, 5, 0)));
    const int afternoon = LoginLog::WriteStart(second.log, "收银二");
    Clock::Set(QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0)));
    // Ends the morning record by its id while a later login is still open at the other till.
    LoginLog::WriteEnd(first.log, morning); // the first till's own record, not the latest
    Clock::Set(QDateTime(QDate(2026, 12, 12), QTime(18, 0, 0)));
    LoginLog::WriteEnd(second.log, afternoon);
    // Sets the clock back to an empty QDateTime before the checks.
    Clock::Set({});

    EXPECT_NE(morning, afternoon);
    EXPECT_EQ(db.rows("select username, btime, jtime from rz where id = ?", {morning}),
              (QList<QVariantList>{{"早班", "2026-12-12 08:00:00", "2026-12-12 12:00:00"}}));
    EXPECT_EQ(db.rows("select username, btime, jtime from rz where id = ?", {afternoon}),
              (QList<QVariantList>{{"收银二", "2026-12-12 08:05:00", "2026-12-12 18:00:00"}}));
}

TEST_P(SeveralTills, LoginsAtTheSameMomentEachGetTheirOwnRecord)
{
    constexpr int kLogins = 30;
    std::barrier start(2);
    // Each thread appends only to its own ids vector, so the two threads never write the same
    // vector.
    auto logIn = [&](Till &till, const QString &name, std::vector<int> &ids) {
        start.arrive_and_wait();
        for (int i = 0; i < kLogins; ++i)
            ids.push_back(LoginLog::WriteStart(till.log, name));
    };
    std::vector<int> firstIds, secondIds;
    std::thread one(logIn, std::ref(first), QStringLiteral("收银一"), std::ref(firstIds));
    std::thread other(logIn, std::ref(second), QStringLiteral("收银二"), std::ref(secondIds));
    one.join();
    other.join();

    for (const auto &[name, ids] : {std::pair{"收银一", firstIds}, std::pair{"收银二", secondIds}}) {
        ASSERT_EQ(ids.size(), size_t(kLogins));
        for (const int id : ids)
            EXPECT_EQ(db.scalar("select username from rz where id = ?", {id}), QString::fromUtf8(name)) << id;
    }
}

// Runs every SeveralTills case once for each engine in kBothEngines.
INSTANTIATE_TEST_SUITE_P(Engines, SeveralTills, kBothEngines, testing::PrintToStringParamName());
