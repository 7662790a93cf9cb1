/*
 * Tests opening a database through Connection, either a SQLite file or a PostgreSQL server. A
 * database without tables gets three tables and one super administrator account, also when several
 * connections open it at once. A file that is not a database, a place where no file can be made,
 * an unreachable server and a wrong password each end in a DatabaseError that carries the engine's
 * one-line reason. After a server outage, a failed post leaves the dataset showing what is stored,
 * and a query after the restart connects again.
 */
#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "store/SaleQueries.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <barrier>
#include <thread>
#include <unistd.h>

namespace {
class NewDatabase : public testing::TestWithParam<EngineKind> {
protected:
    TestDatabase db{GetParam()};

    QString columns(const char *table) const
    {
        const QString sql = GetParam() == EngineKind::Sqlite
            ? "select name from pragma_table_info(?)"
            : "select column_name from information_schema.columns where table_name = ? order by ordinal_position";
        QStringList names;
        for (const auto &row : db.rows(sql, {QString::fromLatin1(table)}))
            names << row[0].toString();
        return names.join(' ');
    }
};
} // namespace

TEST_P(NewDatabase, GetsTheThreeTablesAndTheSuperAdministrator)
{
    // The server's row identity follows the columns the file has.
    const QString identity = GetParam() == EngineKind::Postgres ? " rowid" : "";
    EXPECT_EQ(columns("data"), "a b c d 1 2 3 6 4 5 day1 e f z h o" + identity);
    EXPECT_EQ(columns("userdb"), "username passwd" + identity);
    EXPECT_EQ(columns("rz"), "id username btime jtime");
    EXPECT_EQ(db.rows("select username, passwd from userdb"), (QList<QVariantList>{{"超级管理员", "847"}}));

    // The rz ids start at 1 and rise by one, and jtime stays null until set.
    EXPECT_EQ(db.scalar("insert into rz (username, btime) values ('a', '2026-01-01 10:00:00') returning id").toInt(), 1);
    EXPECT_EQ(db.scalar("insert into rz (username, btime) values ('b', '2026-01-01 11:00:00') returning id").toInt(), 2);
    EXPECT_EQ(db.rows("select username, btime, jtime from rz order by id"),
              (QList<QVariantList>{{"a", "2026-01-01 10:00:00", {}}, {"b", "2026-01-01 11:00:00", {}}}));
}

TEST_P(NewDatabase, ReopeningKeepsTheDataAndAddsNoSecondAccount)
{
    db.exec("update userdb set passwd='123'");
    // A second open of the existing database must neither add an account nor reset the changed
    // password.
    Connection again(db.location());
    EXPECT_EQ(db.rows("select username, passwd from userdb"), (QList<QVariantList>{{"超级管理员", "123"}}));
}

// Four threads wait at the barrier so their opens overlap; none may fail, and exactly one account
// may result.
TEST_P(NewDatabase, TillsStartingTogetherOnAnEmptyDatabaseMakeOneAccount)
{
    // A database without tables: a new file, or a new database on the server.
    QTemporaryDir dir;
    // A fresh empty server database per run, dropped at the end; for a file, a new path in a
    // temporary folder.
    const QString emptyServerDatabase = GetParam() == EngineKind::Postgres ? TestServer::Shared().createDatabase() : QString();
    const QString location = GetParam() == EngineKind::Postgres ? TestServer::Shared().socketAddress(emptyServerDatabase)
                                                                : dir.filePath("shop.db");
    constexpr int kTills = 4;
    std::barrier start(kTills);
    // Atomic because several threads may count at once.
    std::atomic<int> failures{0};
    std::vector<std::thread> tills;
    for (int i = 0; i < kTills; ++i)
        tills.emplace_back([&] {
            start.arrive_and_wait();
            try {
                Connection till(location);
            } catch (const DatabaseError &) {
                ++failures;
            }
        });
    for (auto &till : tills)
        till.join();
    EXPECT_EQ(failures, 0);
    Connection afterwards(location);
    const auto accounts = afterwards.query(Sql("select count(*) from userdb"));
    ASSERT_TRUE(accounts->next());
    EXPECT_EQ(accounts->cell(0).integer, 1);
    if (!emptyServerDatabase.isEmpty())
        TestServer::Shared().dropDatabase(emptyServerDatabase);
}

INSTANTIATE_TEST_SUITE_P(Engines, NewDatabase, kBothEngines,
                         testing::PrintToStringParamName());

TEST(Connection, FileThatIsNotADatabaseIsRefusedWithTheEngineText)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("data.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of one letter have no SQLite header, so SQLite's own message must come through
    // unchanged.
    file.write(QByteArray(4096, 'x'));
    file.close();
    try {
        Connection connection(file.fileName());
        FAIL() << "opened";
    } catch (const DatabaseError &error) {
        EXPECT_EQ(error.text(), "file is not a database");
    }
}

TEST(Connection, PlaceThatCannotHoldAFileIsRefused)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A path below a plain file cannot be created.
    EXPECT_THROW(Connection(dir.filePath("plain-file/data.db")), DatabaseError);
}

TEST(Connection, FolderWithoutWritePermissionIsRefused)
{
    // The superuser ignores permission bits, so the refusal could not be seen.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("locked");
    const QString locked = dir.filePath("locked");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(Connection(locked + "/data.db"), DatabaseError);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(Connection, ServerAddressIsAServerAndAPathIsAFile)
{
    TestDatabase file;
    EXPECT_FALSE(Connection(file.location()).isServer());
    TestDatabase server(EngineKind::Postgres);
    EXPECT_TRUE(Connection(server.location()).isServer());
}

TEST(Connection, ServerThatCannotBeReachedIsRefusedWithLibpqsReason)
{
    try {
        // libpq's reason must be kept, but on a single line.
        Connection connection(TestServer::UnreachableAddress());
        FAIL() << "connected";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.text().contains("Connection refused")) << error.text().toStdString();
        EXPECT_FALSE(error.text().contains('\n'));
    }
}

TEST(Connection, ServerPasswordComesFromThePasswordFile)
{
    TestDatabase db(EngineKind::Postgres);
    // A TCP address, so the server asks for the password that libpq takes from the file named by
    // PGPASSFILE.
    const QString address = TestServer::Shared().tcpAddress(db.serverName());
    QTemporaryDir home;
    const QString passwords = home.filePath("pgpass");
    const auto withPasswordFile = [&](const QString &line) {
        QFile file(passwords);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line.toUtf8() + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner); // libpq ignores a file others can read
        qputenv("PGPASSFILE", passwords.toUtf8());
    };
    // The line format is host:port:database:user:password; the wrong password must fail and the
    // right one connect.
    withPasswordFile(QStringLiteral("127.0.0.1:%1:*:postgres:wrong").arg(TestServer::Shared().port()));
    EXPECT_THROW(Connection{address}, DatabaseError);
    withPasswordFile(QStringLiteral("127.0.0.1:%1:*:postgres:%2").arg(TestServer::Shared().port()).arg(TestServer::Shared().password()));
    EXPECT_NO_THROW(Connection{address});
    // Unset so later tests do not read this file.
    qunsetenv("PGPASSFILE");
}

TEST(Connection, LostServerGivesItsReasonWritesNothingAndTheNextActionReconnects)
{
    // A server of its own, so halting it leaves the shared one running.
    auto server = TestServer::StartOwn();
    const QString location = server->socketAddress(server->createDatabase());
    Connection till(location);
    Dataset ledger(till);
    // Names the table that post writes to.
    ledger.setUpdateTable("data");
    till.execute(SaleQueries::Insert({.name = "钢笔", .total = 12.5, .date = "2026-12-01"}));
    RunQuery(ledger, Sql("select rowid, * from data"));

    server->halt();
    const QString name = SaleRecord::Name(SaleField::Name);
    ledger.edit();
    ledger.setFieldValue(name, "改过");
    try {
        // The post must fail with a one-line reason and put the stored value back into the
        // dataset.
        ledger.post();
        FAIL() << "posted without a server";
    } catch (const DatabaseError &error) {
        EXPECT_FALSE(error.text().trimmed().isEmpty());
        EXPECT_FALSE(error.text().contains('\n'));
    }
    EXPECT_EQ(ledger.fieldByName(name).asString(), "钢笔") << "the listing shows what is stored";
    EXPECT_THROW(till.execute(SaleQueries::Insert({.name = "墨水", .date = "2026-12-02"})), DatabaseError)
        << "the server is still down";

    server->start();
    // After the restart the next query connects again, and the single row still holds the old
    // name, so the failed post wrote nothing.
    RunQuery(ledger, Sql("select rowid, * from data"));
    EXPECT_EQ(ledger.recordCount(), 1);
    EXPECT_EQ(ledger.fieldByName(name).asString(), "钢笔");
}
