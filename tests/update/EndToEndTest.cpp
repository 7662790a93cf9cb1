// An upgrade from the update check to the restarted program: the component,
// the replacement program it carries, and a script standing in for the
// program that logs how it was started.
#include "tests/update/support/ReplacerProcess.h"
#include "tests/update/support/UpgradeRunFixture.h"

#include "update/ReplacementLaunch.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

class EndToEndTest : public UpgradeRunFixture {
protected:
    EndToEndTest()
    {
        updater.Launcher = [this](const std::vector<std::string> &argv, int runLock, int &error) {
            launches.push_back(argv);
            return replacer = ReplacementLaunch::StartDetached(argv, runLock, error);
        };
    }

    // Runs the upgrade up to the user's OK, which starts the replacement program.
    void upgradeAndConfirm()
    {
        checkProgramAndNotes();
        ASSERT_TRUE(waitForFinished());
        QTest::mouseClick(button("FinishBtn"), Qt::LeftButton);
        ASSERT_GT(replacer, 0);
        ASSERT_EQ(closes, 1);
    }

    void expectUpgradedAndStarted()
    {
        ASSERT_EQ(ReplacerProcess::Wait(replacer), 0);
        EXPECT_EQ(install.started(), (QStringList{"new", install.workingFolder(), "/afterupgrade", "--db", "shop.db"}));
        EXPECT_EQ(install.read("tallywick"), install.newProgram());
        EXPECT_EQ(install.mode("tallywick"), 0755u);
        EXPECT_EQ(install.read("tallywick.uOLD"), install.script("old"));
        EXPECT_EQ(install.read("notes.txt"), kNotes);
        EXPECT_EQ(install.names(), (QStringList{".tallywick-upgrade.lock", "notes.txt", "tallywick", "tallywick.uOLD"}));
        // The replacement program removed its own folder.
        EXPECT_EQ(QDir(install.root() + "/run").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    pid_t replacer = -1;
};

} // namespace

TEST_F(EndToEndTest, TheNewFilesAreInPlaceAndTheProgramStartsAgainWithItsArguments)
{
    upgradeAndConfirm();
    expectUpgradedAndStarted();
}

TEST_F(EndToEndTest, ACopyStartedWhileTheReplacementProgramWaitsCannotBeginARun)
{
    // The program still runs: its shared lock keeps the replacement program waiting.
    const int running = ::open(QFile::encodeName(install.program()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(running, LOCK_SH), 0);
    upgradeAndConfirm();

    TupAutoUpdater another;
    another.AllowPlainHttp = true;
    another.VersionDate = updater.VersionDate;
    another.ShowMessages = updater.ShowMessages;
    another.Paths = updater.Paths;
    another.InfoFileURL = updater.InfoFileURL;
    const int before = server.requestCount();
    another.CheckUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !another.checkInFlight(); }, 20000));
    QTest::qWait(300);
    EXPECT_EQ(server.requestCount(), before + 1); // the information file, and no download
    EXPECT_FALSE(another.upgradeRunActive());
    EXPECT_EQ(wizard(), nullptr);
    EXPECT_EQ(ReplacerProcess::Wait(replacer, 0), -1);
    EXPECT_TRUE(install.exists("tallywick.uTMP"));

    ::close(running);
    expectUpgradedAndStarted();
}
