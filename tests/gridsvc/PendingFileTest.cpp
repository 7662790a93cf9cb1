// The file an export writes takes its target's place only when complete, as the
// old file was: its permissions, and a link to it.
#include "gridsvc/sheet/PendingFile.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Writes through the raw descriptor; the ASSERT ends only this helper on a short write.
void write(const PendingFile &file, const QByteArray &bytes)
{
    ASSERT_EQ(::write(file.handle(), bytes.constData(), size_t(bytes.size())), bytes.size());
}
} // namespace

TEST(PendingFile, ReplacesTheOldFileOnlyWhenCommittedAndKeepsItsPermissions)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("账本.xlsx");
    writeFile(target, "old");
    // A mode other than the default makes it visible whether the replacement keeps it.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    {
        PendingFile file(target);
        write(file, "new");
        EXPECT_EQ(fileContents(target), "old");
        // QDir::count uses the default filter, so the four entries also include '.' and '..'.
        EXPECT_EQ(QDir(folder.path()).count(), 4u) << "the target and the file beside it";
        file.commit();
    }
    EXPECT_EQ(fileContents(target), "new");
    struct stat replaced;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &replaced), 0);
    // The replacement carries the old file's 0640 rather than a mode of its own.
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"账本.xlsx"});

    {
        // Destroyed without commit: the pending file is removed and the target is untouched.
        PendingFile abandoned(target);
        write(abandoned, "partial");
    }
    EXPECT_EQ(fileContents(target), "new");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"账本.xlsx"});
}

TEST(PendingFile, ALinkStaysAndTheFileItPointsToIsReplaced)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("share"));
    const QString real = folder.filePath("share/账本.xlsx");
    const QString link = folder.filePath("账本.xlsx");
    writeFile(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    PendingFile file(link);
    write(file, "new");
    file.commit();
    // The link is not turned into a regular file; the new bytes land in the file it points to.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    EXPECT_EQ(fileContents(real), "new");
}
