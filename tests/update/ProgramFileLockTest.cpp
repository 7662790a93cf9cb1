// The running program's shared lock on its own file: held, shared with other
// copies, and never passed on to programs it starts (a browser left open
// would otherwise keep every later upgrade waiting).
#include "update/ProgramFileLock.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

TEST(ProgramFileLock, IsSharedAndNotInheritedByProgramsTheProgramStarts)
{
    QTemporaryDir folder;
    const QString program = folder.filePath("tallywick");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ProgramFileLock::Hold(program);
    const int other = ::open(QFile::encodeName(program).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(flock(other, LOCK_SH | LOCK_NB), 0);
    ::close(other);

    QProcess child;
    child.start("/bin/sh", {"-c", "ls -l /proc/$$/fd"});
    ASSERT_TRUE(child.waitForFinished(10000));
    const QByteArray descriptors = child.readAllStandardOutput();
    EXPECT_TRUE(descriptors.contains(" 0 -> ")) << descriptors.toStdString();
    EXPECT_FALSE(descriptors.contains(QFile::encodeName(program))) << descriptors.toStdString();
}
