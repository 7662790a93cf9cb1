// The lock a program holds on its database file and the one a restore takes:
// they keep each other out, a program waits for a restore under way, and it
// locks the file the restore put in place, not the one it replaced.
#include "store/DatabaseLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <cstdio>
#include <thread>

namespace {
struct DatabaseLocks : testing::Test {
    QTemporaryDir folder;
    QString path = folder.filePath("data.db");
};
} // namespace

TEST_F(DatabaseLocks, ProgramsShareAndKeepARestoreOut)
{
    const DatabaseLock first = DatabaseLock::ForProgram(path);
    const DatabaseLock second = DatabaseLock::ForProgram(path);
    EXPECT_TRUE(first.isHeld());
    EXPECT_TRUE(second.isHeld());
    EXPECT_TRUE(QFileInfo(path).isFile()) << "a missing file is made, as the engine would";
    EXPECT_FALSE(DatabaseLock::ForRestore(path).isHeld());
}

TEST_F(DatabaseLocks, ARestoreIsPossibleOnceEveryProgramHasLetGo)
{
    {
        const DatabaseLock program = DatabaseLock::ForProgram(path);
    }
    EXPECT_TRUE(DatabaseLock::ForRestore(path).isHeld());
}

TEST_F(DatabaseLocks, AProgramWaitsForTheRestoreAndLocksTheFileItPutInPlace)
{
    QFile(path).open(QIODevice::WriteOnly);
    auto restore = std::make_unique<DatabaseLock>(DatabaseLock::ForRestore(path));
    ASSERT_TRUE(restore->isHeld());
    QElapsedTimer waited;
    waited.start();
    auto program = std::async(std::launch::async, [this] { return DatabaseLock::ForProgram(path); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(program.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "it waits";

    // The restore puts a new file in place, then lets go of the old one.
    const QString restored = folder.filePath(".data.db.partial");
    QFile(restored).open(QIODevice::WriteOnly);
    ASSERT_EQ(::rename(QFile::encodeName(restored).constData(), QFile::encodeName(path).constData()), 0);
    restore.reset();

    const DatabaseLock held = program.get();
    EXPECT_GE(waited.elapsed(), 300);
    EXPECT_TRUE(held.isHeld());
    EXPECT_FALSE(DatabaseLock::ForRestore(path).isHeld()) << "the program holds the file now in place";
}

TEST_F(DatabaseLocks, AServerIsLockedByNobody)
{
    EXPECT_FALSE(DatabaseLock::ForProgram("postgresql://shop@localhost/ledger").isHeld());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}
