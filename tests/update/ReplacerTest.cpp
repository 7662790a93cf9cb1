// The replacement program as it runs once the program has closed: what it
// installs, what it refuses, how long it waits and what it starts, in a
// folder whose path has a blank and a "+", with a script as the program.
#include "tests/update/support/ReplacerProcess.h"
#include "tests/update/support/StandInInstall.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Expected in every folder listing after a run, whatever the outcome.
const QString kLock = QStringLiteral(".tallywick-upgrade.lock");

// What the stand-in logs when it is started as the replacement program starts it.
QStringList startedAs(const StandInInstall &install, const QString &marker, bool afterUpgrade)
{
    QStringList lines{marker, install.workingFolder()};
    if (afterUpgrade)
        lines << QStringLiteral("/afterupgrade");
    return lines << QStringLiteral("--db") << QStringLiteral("shop.db");
}

// Starts the replacement program with a request built for this install and waits for it, returning
// its exit code.
int run(const StandInInstall &install, InstallMethod method = InstallMethod::SelfUpgrade)
{
    const pid_t process = ReplacerProcess::Start(install, ReplacerProcess::RequestFor(install, method));
    EXPECT_GT(process, 0);
    return ReplacerProcess::Wait(process);
}

// Holds a shared lock on the program's file, as a running program does.
int holdProgram(const StandInInstall &install)
{
    // O_CLOEXEC keeps the descriptor out of any child process. The shared lock stands in for a
    // running program until the caller closes the descriptor.
    const int fd = ::open(QFile::encodeName(install.program()).constData(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(flock(fd, LOCK_SH), 0);
    return fd;
}

// Program and notes, both new.
std::vector<ManifestEntry> programAndNotes(const StandInInstall &install)
{
    // The existing notes file is 0640 and the downloads are 0600. This lets the tests show that an
    // installed file takes the mode of the file it replaces rather than the mode of the download.
    install.write("notes.txt", "old notes\n", 0640);
    // Each download leaves a .uTMP file beside its target, as later checks on notes.txt.uTMP show,
    // and returns the manifest entry that describes it.
    return {install.download("tallywick", install.newProgram(), 0600), install.download("notes.txt", "new notes\n", 0600)};
}

// Nothing installed and the old program started as before; the manifest is
// gone, and so are the downloads it names when it could be read (the next
// run removes any others).
void expectOldProgramStarted(const StandInInstall &install, bool manifestRead = true)
{
    // The old program was started without the restart argument, and both files still have their
    // old contents and modes.
    EXPECT_EQ(install.started(), startedAs(install, "old", false));
    EXPECT_EQ(install.read("tallywick"), install.script("old"));
    EXPECT_EQ(install.mode("tallywick"), 0755u);
    EXPECT_EQ(install.read("notes.txt"), "old notes\n");
    EXPECT_EQ(install.mode("notes.txt"), 0640u);
    // When the manifest cannot be read, the replacement program does not know the download names,
    // so the .uTMP files stay behind.
    const QStringList left = manifestRead ? QStringList{kLock, "notes.txt", "tallywick"}
                                          : QStringList{kLock, "notes.txt", "notes.txt.uTMP", "tallywick", "tallywick.uTMP"};
    EXPECT_EQ(install.names(), left);
}

class ReplacerTest : public testing::Test {
protected:
    StandInInstall install;
};

} // namespace

// Run with no arguments, it exits 0, prints a description and changes nothing in the folder.
TEST_F(ReplacerTest, WithoutArgumentsItSaysWhatItIsAndChangesNothing)
{
    install.writeManifest(programAndNotes(install));
    const QStringList before = install.names();
    QProcess replacer;
    replacer.setWorkingDirectory(install.folder());
    replacer.start(ReplacerProcess::Path(), {});
    ASSERT_TRUE(replacer.waitForFinished(10000));
    EXPECT_EQ(replacer.exitCode(), 0);
    EXPECT_TRUE(replacer.readAllStandardOutput().startsWith("tallywick-replacer: installs a downloaded Tallywick release"));
    EXPECT_EQ(install.names(), before);
    EXPECT_TRUE(install.started().isEmpty());
}

TEST_F(ReplacerTest, ArgumentsItDoesNotKnowGiveTheUsageAndTouchNothing)
{
    install.writeManifest(programAndNotes(install));
    const QStringList before = install.names();
    const QString program = install.program(), manifest = install.manifest(), work = install.workingFolder();
    // Each case breaks one rule. These are: a lone unknown option; a missing fifth argument; a
    // third argument other than "0"; a program given without a folder; a program path ending in a
    // slash; an empty second argument; and a relative manifest or working folder.
    const QStringList cases[] = {
        {"--help"},
        {program, "/afterupgrade", "0", manifest},
        {program, "/afterupgrade", "2", manifest, work},
        {"tallywick", "/afterupgrade", "0", manifest, work},
        {program + '/', "/afterupgrade", "0", manifest, work},
        {program, "", "0", manifest, work},
        {program, "/afterupgrade", "0", "manifest", work},
        {program, "/afterupgrade", "0", manifest, "work dir"},
    };
    for (const QStringList &arguments : cases) {
        QProcess replacer;
        replacer.start(ReplacerProcess::Path(), arguments);
        ASSERT_TRUE(replacer.waitForFinished(10000));
        // Every refusal exits with 2 and prints the usage to standard error before touching any
        // file.
        EXPECT_EQ(replacer.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(replacer.readAllStandardError().contains("usage: tallywick-replacer")) << arguments.join(' ').toStdString();
        EXPECT_EQ(install.names(), before);
    }
    EXPECT_TRUE(install.started().isEmpty());
}

TEST_F(ReplacerTest, InstallsEachFileKeepsTheOldOneAndStartsTheNewProgramWhereTheOldOneRan)
{
    std::vector<ManifestEntry> entries = programAndNotes(install);
    entries.push_back(install.download("read me.txt", "first time\n", 0600));
    install.writeManifest(entries);
    // A .uTMP file that the manifest does not name is left in place, as the listing below shows.
    install.write("other.dat.uTMP", "not in the manifest");

    ASSERT_EQ(run(install), 0);
    EXPECT_EQ(install.started(), startedAs(install, "new", true));
    EXPECT_EQ(install.read("tallywick"), install.newProgram());
    EXPECT_EQ(install.mode("tallywick"), 0755u);
    EXPECT_EQ(install.read("tallywick.uOLD"), install.script("old"));
    EXPECT_EQ(install.read("notes.txt"), "new notes\n");
    EXPECT_EQ(install.mode("notes.txt"), 0640u);
    EXPECT_EQ(install.read("notes.txt.uOLD"), "old notes\n");
    EXPECT_EQ(install.read("read me.txt"), "first time\n");
    // With no old file to take a mode from, a new file gets 0644.
    EXPECT_EQ(install.mode("read me.txt"), 0644u);
    EXPECT_EQ(install.names(), (QStringList{kLock, "notes.txt", "notes.txt.uOLD", "other.dat.uTMP", "read me.txt",
                                            "tallywick", "tallywick.uOLD"}));
}

TEST_F(ReplacerTest, WaitsWhileTheProgramRunsAndInstallsOnceItHasEnded)
{
    install.writeManifest(programAndNotes(install));
    const int program = holdProgram(install);
    const pid_t process = ReplacerProcess::Start(install, ReplacerProcess::RequestFor(install));
    ASSERT_GT(process, 0);
    // Gives the replacement program time to reach its wait. A zero-timeout Wait returning -1 shows
    // it is still running while the lock is held, with nothing installed and the download
    // untouched.
    QThread::msleep(700);
    EXPECT_EQ(ReplacerProcess::Wait(process, 0), -1);
    EXPECT_EQ(install.read("tallywick"), install.script("old"));
    EXPECT_TRUE(install.exists("notes.txt.uTMP"));
    EXPECT_TRUE(install.started().isEmpty());

    ::close(program);
    // Closing the descriptor releases the lock, so the replacement program installs the files,
    // starts the new program and exits 0.
    EXPECT_EQ(ReplacerProcess::Wait(process), 0);
    EXPECT_EQ(install.started(), startedAs(install, "new", true));
    EXPECT_EQ(install.read("notes.txt"), "new notes\n");
}

TEST_F(ReplacerTest, AProgramThatNeverEndsGetsNothingInstalledAndNothingStarted)
{
    install.writeManifest(programAndNotes(install));
    const int program = holdProgram(install);
    // Shortens the wait to 300 ms. The variable is set only around Start, so the child inherits it
    // and later tests do not.
    qputenv("TALLYWICK_REPLACER_WAIT_MS", "300");
    const pid_t process = ReplacerProcess::Start(install, ReplacerProcess::RequestFor(install));
    qunsetenv("TALLYWICK_REPLACER_WAIT_MS");
    ASSERT_GT(process, 0);
    // Exit code 1 means it gave up waiting.
    EXPECT_EQ(ReplacerProcess::Wait(process), 1);
    ::close(program);
    EXPECT_TRUE(install.started(300).isEmpty());
    EXPECT_EQ(install.read("tallywick"), install.script("old"));
    // The downloads and the manifest are removed and no .uOLD copy is made, so only the lock,
    // notes.txt and the untouched program remain.
    EXPECT_EQ(install.names(), (QStringList{kLock, "notes.txt", "tallywick"}));
}

TEST_F(ReplacerTest, BadInputInstallsNothingAndStartsTheOldProgram)
{
    // Builds one manifest line, made of a digest, a size and a name, for the given bytes.
    const auto line = [](const QByteArray &bytes, const QByteArray &name) {
        return StandInInstall::sha256(bytes) + ' ' + QByteArray::number(bytes.size()) + ' ' + name + '\n';
    };
    // Each case spoils either the entries or the extra line appended after them. manifestRead is
    // false where the whole manifest must be refused.
    const struct {
        const char *what;
        std::function<void(StandInInstall &, std::vector<ManifestEntry> &, QByteArray &extra)> spoil;
        bool manifestRead = true;
    } cases[] = {
        {"a wrong SHA-256", [](auto &, auto &entries, auto &) { entries[1].sha256[0] = entries[1].sha256[0] == '0' ? '1' : '0'; }},
        {"a wrong size", [](auto &, auto &entries, auto &) { ++entries[1].size; }},
        {"a truncated download", [](auto &install, auto &, auto &) { install.write("notes.txt.uTMP", "new no"); }},
        {"a missing download", [](auto &install, auto &, auto &) { QFile::remove(install.path("notes.txt.uTMP")); }},
        {"a folder as the download",
         [](auto &install, auto &, auto &) {
             // Puts a folder where the download should be.
             QFile::remove(install.path("notes.txt.uTMP"));
             QDir().mkdir(install.path("notes.txt.uTMP"));
         }},
        {"an unreadable line", [](auto &, auto &, auto &extra) { extra = "not a manifest line\n"; }, false},
        {"a name with ..", [&](auto &, auto &, auto &extra) { extra = line("x", "../x"); }, false},
        {"an absolute name", [&](auto &, auto &, auto &extra) { extra = line("x", "/etc/x"); }, false},
        {"a name with a folder", [&](auto &, auto &, auto &extra) { extra = line("x", "a/b"); }, false},
        {"a name given twice", [&](auto &, auto &, auto &extra) { extra = line("x", "notes.txt"); }, false},
    };
    // Every case uses its own install, so one case's leftovers cannot affect the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StandInInstall each;
        std::vector<ManifestEntry> entries = programAndNotes(each);
        QByteArray extra;
        // What a name that climbs out of the folder would install.
        QFile outside(each.root() + "/x.uTMP");
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("x");
        outside.close();
        // The spoiling happens before writeManifest, so changed sizes and digests end up in the
        // manifest.
        c.spoil(each, entries, extra);
        each.writeManifest(entries);
        QFile manifest(each.manifest());
        // The extra line comes after the valid entries, so a single bad line must be enough to
        // refuse the whole manifest.
        ASSERT_TRUE(manifest.open(QIODevice::Append));
        manifest.write(extra);
        manifest.close();

        // Refusing still exits 0, because the old program is started as before.
        EXPECT_EQ(run(each), 0);
        // A folder in the way is not the run's to remove.
        QDir().rmdir(each.path("notes.txt.uTMP"));
        expectOldProgramStarted(each, c.manifestRead);
        EXPECT_FALSE(QFileInfo::exists(each.root() + "/x"));
        EXPECT_FALSE(QFileInfo::exists(each.root() + "/a"));
        // The file outside the folder is neither installed nor removed.
        EXPECT_TRUE(QFileInfo::exists(each.root() + "/x.uTMP"));
    }
}

// The program is installed first, but "data" is a folder and cannot be replaced, so the program
// already installed has to be put back.
TEST_F(ReplacerTest, ASecondFileThatCannotBeInstalledPutsTheFirstBack)
{
    install.write("notes.txt", "old notes\n", 0640);
    QDir().mkdir(install.path("data"));
    install.writeManifest({install.download("tallywick", install.newProgram(), 0600), install.download("data", "rows")});

    EXPECT_EQ(run(install), 0);
    EXPECT_EQ(install.started(), startedAs(install, "old", false));
    EXPECT_EQ(install.read("tallywick"), install.script("old"));
    EXPECT_EQ(install.mode("tallywick"), 0755u);
    EXPECT_TRUE(QFileInfo(install.path("data")).isDir());
    // No .uOLD or .uTMP files remain after the rollback, and the data folder is unchanged.
    EXPECT_EQ(install.names(), (QStringList{kLock, "data", "notes.txt", "tallywick"}));
}

TEST_F(ReplacerTest, ASetupProgramRunsWithTheRestartArgumentThenTheProgramStarts)
{
    // A script that writes each argument it receives to setup.log in the root folder.
    const QByteArray setup = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(install.root()) + "/setup.log'\n";
    install.writeManifest({install.download("setup.sh", setup)});

    EXPECT_EQ(run(install, InstallMethod::ExternalSetup), 0);
    QFile log(install.root() + "/setup.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The setup program receives the restart argument and nothing else.
    EXPECT_EQ(log.readAll(), "/afterupgrade\n");
    // Afterwards the old program, which the setup left as it was, starts with the restart
    // argument. The setup file itself is gone from the folder.
    EXPECT_EQ(install.started(), startedAs(install, "old", true));
    EXPECT_EQ(install.read("tallywick"), install.script("old"));
    EXPECT_EQ(install.names(), (QStringList{kLock, "tallywick"}));
}

TEST_F(ReplacerTest, ASetupProgramUnderTheProgramsNameIsRefused)
{
    // A setup download that has the program's own name is refused: the old program starts without
    // the restart argument and the download is removed.
    install.writeManifest({install.download("tallywick", install.newProgram())});

    EXPECT_EQ(run(install, InstallMethod::ExternalSetup), 0);
    EXPECT_EQ(install.started(), startedAs(install, "old", false));
    EXPECT_EQ(install.read("tallywick"), install.script("old"));
    EXPECT_EQ(install.names(), (QStringList{kLock, "tallywick"}));
}
