#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(Connection, NewFileGetsTheThreeTablesAndTheSuperAdministrator)
{
    TestDatabase db;
    QStringList dataColumns;
    for (const auto &row : db.rows("select name, type from pragma_table_info('data')"))
        dataColumns << row[0].toString() + ":" + row[1].toString();
    EXPECT_EQ(dataColumns.join(' '),
              "a:TEXT b:TEXT c:TEXT d:TEXT 1:DOUBLE 2:DOUBLE 3:DOUBLE 6:DOUBLE 4:DOUBLE 5:DOUBLE day1:DATE "
              "e:TEXT f:TEXT z:TEXT h:TEXT o:TEXT");
    QStringList userColumns;
    for (const auto &row : db.rows("select name from pragma_table_info('userdb')"))
        userColumns << row[0].toString();
    EXPECT_EQ(userColumns.join(' '), "username passwd");
    EXPECT_EQ(db.rows("select * from userdb"), (QList<QVariantList>{{"超级管理员", "847"}}));

    db.exec("insert into rz (username, btime) values ('a', '2026-01-01 10:00:00')");
    db.exec("insert into rz (username, btime) values ('b', '2026-01-01 11:00:00')");
    EXPECT_EQ(db.scalar("select max(id) from rz").toInt(), 2);
}

TEST(Connection, ReopeningKeepsTheDataAndAddsNoSecondAccount)
{
    TestDatabase db;
    db.exec("update userdb set passwd='123'");
    Connection again(db.path());
    EXPECT_EQ(db.rows("select * from userdb"), (QList<QVariantList>{{"超级管理员", "123"}}));
}

TEST(Connection, FileThatIsNotADatabaseIsRefusedWithTheEngineText)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("data.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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
    EXPECT_THROW(Connection(dir.filePath("plain-file/data.db")), DatabaseError);
}

TEST(Connection, FolderWithoutWritePermissionIsRefused)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("locked");
    const QString locked = dir.filePath("locked");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(Connection(locked + "/data.db"), DatabaseError);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
