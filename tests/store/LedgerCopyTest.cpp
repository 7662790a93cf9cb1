// Moving a ledger from its file to a server database.
#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/LedgerCopy.h"
#include "store/SaleRecord.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
// Each query orders its rows, so the file and the server can be compared row by row.
const QString kSales = "select a, b, \"1\", \"4\", day1, o from data order by rowid";
const QString kAccounts = "select username, passwd from userdb order by username";
const QString kLogins = "select id, username, btime, jtime from rz order by id";

struct LedgerCopyTest : testing::Test {
    TestDatabase file;
    TestDatabase server{EngineKind::Postgres};

    // The source file is built so that each awkward case shows up in the copy.
    void SetUp() override
    {
        // More sales than one insert carries, and one without a date.
        file.insertSampleSales(1234);
        file.insertSale({.category = "文具", .name = "O'Brien 钢笔", .cost = 1.25, .date = ""});
        // The backslash in the password has to arrive unchanged.
        file.exec("insert into userdb values ('收银二', 'x\\y')");
        // Login ids 3 and 7 leave gaps, and one login has no end time.
        file.exec("insert into rz (id, username, btime, jtime) values (3, '超级管理员', '2026-12-01 08:00:00', "
                  "'2026-12-01 18:00:00'), (7, '收银二', '2026-12-02 09:15:00', NULL)");
    }
};
} // namespace

TEST_F(LedgerCopyTest, CopiesEveryTableAsItIsAndCountsIt)
{
    const LedgerCopy::Counts counts = LedgerCopy::ToServer(file.path(), server.location());
    // 1234 sample sales plus the one added in SetUp.
    EXPECT_EQ(counts.sales, 1235);
    EXPECT_EQ(counts.accounts, 2);
    EXPECT_EQ(counts.logins, 2);

    const auto sales = server.rows(kSales);
    EXPECT_EQ(sales.size(), 1235);
    EXPECT_EQ(sales, file.rows(kSales));
    // The sale with an empty date, the last by rowid, holds a null date on the server.
    EXPECT_TRUE(sales.last()[4].isNull()) << "an empty date is no date";
    EXPECT_EQ(server.rows(kAccounts), file.rows(kAccounts)) << "no first account on top of the copied ones";
    EXPECT_EQ(server.rows(kLogins), file.rows(kLogins));
    // The server's id sequence continues after the highest copied id, 7, so the next login gets 8.
    EXPECT_EQ(server.scalar("insert into rz (username, btime) values ('a', '2026-12-12 09:00:00') returning id").toInt(), 8)
        << "the next login comes after the copied ones";
}

TEST_F(LedgerCopyTest, ADatabaseThatWasUsedIsRefusedAndKeptAsItIs)
{
    const struct {
        const char *what;
        const char *use;
    } cases[] = {
        {"a sale", "insert into data (b, o) values ('墨水', '1')"},
        {"a login", "insert into rz (username, btime) values ('超级管理员', '2026-12-12 09:00:00')"},
    };
    for (const auto &c : cases) {
        // A fresh server database for each case, used once before the copy is tried.
        TestDatabase used(EngineKind::Postgres);
        used.exec(c.use);
        // The state before the refused copy, to show that nothing in it changes.
        const auto before = std::make_tuple(used.rows(kSales), used.rows(kAccounts), used.rows(kLogins));
        try {
            LedgerCopy::ToServer(file.path(), used.location());
            ADD_FAILURE() << c.what << ": copied";
        } catch (const AppError &error) {
            EXPECT_TRUE(error.text().contains("already holds")) << error.text().toStdString();
        }
        EXPECT_EQ(std::make_tuple(used.rows(kSales), used.rows(kAccounts), used.rows(kLogins)), before) << c.what;
    }
}

TEST_F(LedgerCopyTest, AFailureCopiesNothing)
{
    // The file takes any text in a number column; the server does not. The last sale fails.
    file.exec("insert into data (b, \"1\", o) values ('坏的', 'twelve', '1')");
    try {
        LedgerCopy::ToServer(file.path(), server.location());
        FAIL() << "copied";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.text().contains("twelve")) << "the server's reason: " << error.text().toStdString();
    }
    // The whole copy is undone: no sales and no logins remain, and the accounts are the server's
    // own as they were before the copy.
    EXPECT_EQ(server.scalar("select count(*) from data").toInt(), 0);
    EXPECT_EQ(server.rows(kAccounts), (QList<QVariantList>{{"超级管理员", "847"}}));
    EXPECT_EQ(server.scalar("select count(*) from rz").toInt(), 0);
}

TEST_F(LedgerCopyTest, OnlyAFileToAServer)
{
    // A file as the target and a missing file as the source both raise AppError.
    EXPECT_THROW(LedgerCopy::ToServer(file.path(), file.folder() + "/other.db"), AppError);
    EXPECT_THROW(LedgerCopy::ToServer(file.folder() + "/missing.db", server.location()), AppError);
    EXPECT_EQ(server.scalar("select count(*) from data").toInt(), 0);
}
