// The upgrade run against a server on 127.0.0.1: what lands in the program's
// folder, what the progress window and the questions show, and what is
// started when the user confirms, for each way a run can go.
#include "tests/update/support/RawHttpServer.h"
#include "tests/update/support/UpgradeRunFixture.h"

#include "update/ReplacementLaunch.h"
#include "update/UpgradeFolder.h"
#include "update/UpgradeText.h"

#include <QDialog>
#include <QDir>
#include <QScopeGuard>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace {

using UpgradeRunTest = UpgradeRunFixture;

// This is the name of the lock file a run keeps in the program's folder; it appears among the
// folder's names while a run holds it.
const QString kLock = QStringLiteral(".tallywick-upgrade.lock");

} // namespace

TEST_F(UpgradeRunTest, DownloadsEachFileShowsItAndStartsTheReplacementProgramOnOK)
{
    // Holding back the program's download lets the test look at the progress window while the
    // first of the two files is in transfer.
    programGate.close();
    checkProgramAndNotes();
    // A non-empty file size shows that the first transfer has begun; the wait gives up after 20
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return wizard() && !wizard()->FileSizeLab->text().isEmpty(); }, 20000));
    TupAutoUpdaterWizardForm &window = *wizard();
    EXPECT_EQ(window.AllDownloading->text(), "Downloading 1 of 2");
    EXPECT_EQ(window.FileURL->text(), server.url("/tallywick"));
    // The size is shown in Kb with one decimal: the byte count divided by 1024.
    const QString size = QString::number(install.newProgram().size() / 1024.0, 'f', 1);
    EXPECT_EQ(window.FileSizeLab->text(), "File size: " + size + " Kb");
    EXPECT_FALSE(button("FinishBtn")->isEnabled());
    programGate.open();

    // With the gate open, the run fetches the rest and reaches its finished state.
    ASSERT_TRUE(waitForFinished());
    EXPECT_EQ(window.AllDownloading->text(), "Downloading 2 of 2");
    EXPECT_EQ(window.WizardTitle->text(), "Upgrade completed!");
    EXPECT_FALSE(window.LCurrentFile->isVisible());
    EXPECT_FALSE(window.LAllFiles->isVisible());
    EXPECT_FALSE(button("CancelBtn")->isEnabled());
    EXPECT_TRUE(button("FinishBtn")->isEnabled());
    EXPECT_EQ(button("FinishBtn")->text(), "&OK");
    // The downloads sit beside the installed files under a .uTMP name, with the modes and
    // modification time the test expects, and nothing is started before OK.
    EXPECT_EQ(install.read("tallywick.uTMP"), install.newProgram());
    EXPECT_EQ(install.read("notes.txt.uTMP"), kNotes);
    EXPECT_EQ(install.mode("tallywick.uTMP"), 0755u);
    EXPECT_EQ(install.mode("notes.txt.uTMP"), 0644u);
    EXPECT_EQ(QFileInfo(install.path("notes.txt.uTMP")).lastModified().toSecsSinceEpoch(), kModified);
    EXPECT_TRUE(launches.empty());

    // Only the click on OK starts the replacement program.
    QTest::mouseClick(button("FinishBtn"), Qt::LeftButton);
    ASSERT_EQ(launches.size(), 1u);
    const std::vector<std::string> &argv = launches.front();
    // argv holds the replacer's path followed by seven arguments.
    ASSERT_EQ(argv.size(), 8u);
    const QString replacer = QString::fromStdString(argv[0]);
    // The replacer is written into a new folder of its own under run, whose name begins with a
    // fixed prefix.
    const QFileInfo replacerFolder(QFileInfo(replacer).path());
    EXPECT_EQ(replacerFolder.path(), install.root() + "/run");
    EXPECT_TRUE(replacerFolder.fileName().startsWith("tallywick-replacer.")) << argv[0];
    // The mask keeps the owner, user, group and other permission bits, so only the owner may read,
    // write or enter the folder.
    EXPECT_EQ(replacerFolder.permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QFile written(replacer);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The written file holds exactly the bytes of ReplacementLaunch::Image().
    EXPECT_EQ(written.readAll(), ReplacementLaunch::Image());
    // The replacer receives the program to replace, the /afterupgrade flag, 0, the manifest and
    // the working folder, and then --db shop.db.
    EXPECT_EQ(std::vector<std::string>(argv.begin() + 1, argv.end()),
              (std::vector<std::string>{install.program().toStdString(), "/afterupgrade", "0",
                                        install.manifest().toStdString(), install.workingFolder().toStdString(),
                                        "--db", "shop.db"}));
    // The manifest pairs each downloaded content with the name it is installed under.
    EXPECT_EQ(install.read(".tallywick-upgrade.manifest"),
              manifestOf({{install.newProgram(), "tallywick"}, {kNotes, "notes.txt"}}));
    // After OK the lock is handed over, the program is closed once, the run ends and the window is
    // gone, all without a message box.
    EXPECT_TRUE(lockHandedOver);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(updater.upgradeRunActive());
    EXPECT_EQ(wizard(), nullptr);
    EXPECT_TRUE(boxes.boxes().empty());
    forgetLaunch();
}

TEST_F(UpgradeRunTest, AFileTheServerDoesNotHaveIsSkippedOnYesAndEndsTheRunOnNo)
{
    // The same missing file is answered Yes in one pass and No in the other.
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        boxes.clear();
        boxes.answerNext(answer);
        // The info file lists the program and a path for which the server answers 404.
        check(infoFile({"/tallywick", "/missing.txt"}));
        if (answer == QMessageBox::Yes) {
            ASSERT_TRUE(waitForFinished());
            // With notes.txt skipped, only the lock, the installed program and its download
            // remain, and the manifest names the program alone.
            EXPECT_EQ(install.names(), (QStringList{kLock, "tallywick", "tallywick.uTMP"}));
            QTest::mouseClick(button("FinishBtn"), Qt::LeftButton);
            ASSERT_EQ(launches.size(), 1u);
            EXPECT_EQ(install.read(".tallywick-upgrade.manifest"), manifestOf({{install.newProgram(), "tallywick"}}));
            forgetLaunch();
        } else {
            // No ends the run, and its download of the program is not kept.
            ASSERT_TRUE(waitForEnd());
            expectNothingLeftOrLaunched();
        }
        ASSERT_EQ(boxes.boxes().size(), 1u);
        const MessageBoxRequest &question = boxes.boxes().front();
        // The status code appears in the caption, and the question names the file without its
        // leading slash.
        EXPECT_EQ(question.caption, "Error #404");
        EXPECT_EQ(question.text, "File missing.txt not found or inaccessible.\n\nTry to skip this file and continue upgrade?");
        EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(question.icon, QMessageBox::Warning);
    }

    // Every file skipped: nothing to install, so no finished window and no launch.
    boxes.answerNext(QMessageBox::Yes);
    check(infoFile({"/missing.txt"}));
    ASSERT_TRUE(waitForEnd());
    expectNothingLeftOrLaunched();
}

TEST_F(UpgradeRunTest, ACutTransferOrAnUnreachableServerEndsTheRunAndLeavesNothing)
{
    // This server promises 1000 bytes but sends only the nine bytes of "only this", so the
    // transfer breaks off early.
    RawHttpServer cut(QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly this"));
    // The temporary server lives only for this statement, so nothing is left listening on its port
    // and connections to it fail.
    const int closed = RawHttpServer(QByteArray()).port();
    const struct {
        const char *what;
        QString address;
        QStringList boxes;
    } cases[] = {
        {"cut", cut.url("/notes.txt"), {UpgradeText(UpgradeSlot::ConnectionLost)}},
        {"unreachable", QStringLiteral("http://127.0.0.1:%1/notes.txt").arg(closed), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // The extra #url2 line gives the second file the case's address, while the program still
        // comes from the test server.
        check(infoFile({"/tallywick"}, "#url2=" + c.address.toUtf8() + '\n'));
        ASSERT_TRUE(waitForEnd());
        expectNothingLeftOrLaunched();
        EXPECT_EQ(boxes.texts(), c.boxes);
    }
}

TEST_F(UpgradeRunTest, CancelAsksFirstNoGoesOnAndYesEndsTheRun)
{
    programGate.close();
    checkProgramAndNotes();
    ASSERT_TRUE(QTest::qWaitFor([this] { return wizard() && !wizard()->FileSizeLab->text().isEmpty(); }, 20000));
    // Answering No to the abort question leaves the run and its window in place.
    boxes.answerNext(QMessageBox::No);
    QTest::mouseClick(button("CancelBtn"), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const MessageBoxRequest &question = boxes.boxes().front();
    EXPECT_EQ(question.caption, "Tallywick");
    EXPECT_EQ(question.text, "The update is not completed.\nWould you like to abort upgrading?");
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_TRUE(updater.upgradeRunActive());
    ASSERT_NE(wizard(), nullptr);

    boxes.answerNext(QMessageBox::Yes);
    QTest::mouseClick(button("CancelBtn"), Qt::LeftButton);
    EXPECT_EQ(boxes.boxes().size(), 2u);
    // The held download is released so that the run, already told to stop, can wind down.
    programGate.open();
    ASSERT_TRUE(waitForEnd());
    // The extra 200 ms would catch a launch or a file written after the run reports its end.
    QTest::qWait(200);
    expectNothingLeftOrLaunched();
}

TEST_F(UpgradeRunTest, LeavingTheFinishedWindowAsksAndYesInstallsNothingEvenAfterAnActivation)
{
    const struct {
        const char *what;
        std::function<void(TupAutoUpdaterWizardForm &)> leave;
    } ways[] = {
        {"close box", [](TupAutoUpdaterWizardForm &window) { window.close(); }},
        {"Escape", [](TupAutoUpdaterWizardForm &window) { QTest::keyClick(&window, Qt::Key_Escape); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        boxes.clear();
        checkProgramAndNotes();
        ASSERT_TRUE(waitForFinished());
        boxes.answerNext(QMessageBox::No);
        // The first attempt to leave is answered No: the window stays, still in its finished
        // state.
        way.leave(*wizard());
        ASSERT_NE(wizard(), nullptr);
        EXPECT_TRUE(wizard()->finished());
        // Yes to the second attempt ends the run without installing anything.
        boxes.answerNext(QMessageBox::Yes);
        way.leave(*wizard());
        EXPECT_EQ(boxes.texts(), QStringList(2, UpgradeText(UpgradeSlot::AbortQuestion)));
        // The activation that follows a closed window starts a check, which finds the same release.
        updater.CheckUpdate();
        // The check that follows must end with no run, no files and no launch, even though it
        // finds the same release.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !updater.checkInFlight(); }, 20000));
        QTest::qWait(200);
        expectNothingLeftOrLaunched();
    }
}

TEST_F(UpgradeRunTest, WithoutTheWizardTheReplacementProgramStartsAfterTheLastFile)
{
    // With the wizard off there is no window and no OK button, so the launch follows the last
    // file.
    updater.Wizard.Enabled = false;
    checkProgramAndNotes();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !launches.empty(); }, 20000));
    EXPECT_EQ(wizard(), nullptr);
    // The program is still closed once for the hand-over.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(install.read(".tallywick-upgrade.manifest"),
              manifestOf({{install.newProgram(), "tallywick"}, {kNotes, "notes.txt"}}));
    forgetLaunch();
}

TEST_F(UpgradeRunTest, ADownloadThatIsNotTheAnnouncedFileEndsTheRun)
{
    // The digest block gives the program's true digest but the digest of other content for
    // notes.txt, so the notes download fails and the run ends with the damaged-file box naming it.
    const QByteArray digests = "#sha256={\n" + StandInInstall::sha256(install.newProgram()) + "  tallywick\n"
        + StandInInstall::sha256("other notes\n") + "  notes.txt\n}\n";
    checkProgramAndNotes(digests);
    ASSERT_TRUE(waitForEnd());
    expectNothingLeftOrLaunched();
    EXPECT_EQ(boxes.texts(), QStringList{FormatUpgradeText(UpgradeSlot::DamagedFile, {"notes.txt"})});
}

TEST_F(UpgradeRunTest, ASizeRuleSkipsAnInstalledFileOfTheSameSizeButNeverTheProgram)
{
    // Under this rule, a file already installed at the same size as the new one is not fetched.
    updater.MiscFilesUpgrade = TupAutoUpdater::mfuOnlyIfSizeDifferent;
    // Both installed files match the new files' sizes but not their bytes.
    install.write("notes.txt", QByteArray(kNotes.size(), 'o'));
    install.write("tallywick", QByteArray(install.newProgram().size(), '#'), 0755);
    updater.Wizard.Enabled = false;
    checkProgramAndNotes();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !launches.empty(); }, 20000));
    // The program is downloaded and listed anyway; notes.txt is neither fetched nor listed.
    EXPECT_EQ(install.read(".tallywick-upgrade.manifest"), manifestOf({{install.newProgram(), "tallywick"}}));
    EXPECT_FALSE(install.exists("notes.txt.uTMP"));
    forgetLaunch();
}

TEST_F(UpgradeRunTest, LeftoversOfEarlierRunsGoAndOtherFilesStay)
{
    // Stale .uTMP files, a .part leftover and both manifest names are cleared when the run starts;
    // keep.uTMP.txt stays because .uTMP is not its ending, and the .uOLD file and the folder named
    // folder.uTMP stay as well.
    for (const char *name : {"old.dat.uTMP", "tallywick.uTMP", "notes.txt.uTMP.x7Kq2Z.part", ".tallywick-upgrade.manifest",
                             ".tallywick-upgrade.manifest.Ab3dEf", "keep.txt", "keep.uTMP.txt", "tallywick.uOLD"})
        install.write(name, "stale");
    QDir().mkdir(install.path("folder.uTMP"));
    programGate.close();
    checkProgramAndNotes();
    ASSERT_TRUE(QTest::qWaitFor([this] { return wizard() && !wizard()->FileSizeLab->text().isEmpty(); }, 20000));
    QStringList names = install.names();
    // The current run's own .part file has a varying name, so it is dropped before the comparison.
    names.removeIf([](const QString &name) { return name.endsWith(".part"); });
    EXPECT_EQ(names, (QStringList{kLock, "folder.uTMP", "keep.txt", "keep.uTMP.txt", "tallywick", "tallywick.uOLD"}));
    programGate.open();
}

TEST_F(UpgradeRunTest, AFolderInTheWayOfADownloadAsksWithTheSystemsReason)
{
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        // A directory at the temporary download name makes writing notes.txt fail.
        QDir().mkdir(install.path("notes.txt.uTMP"));
        boxes.clear();
        boxes.answerNext(answer);
        checkProgramAndNotes();
        if (answer == QMessageBox::Yes) {
            ASSERT_TRUE(waitForFinished());
            EXPECT_EQ(install.read("tallywick.uTMP"), install.newProgram());
            // After Yes the run finishes with the program alone; closing the window and aborting
            // the run clear its files before the checks below.
            wizard()->CloseQuietly();
            updater.AbortUpgrade();
        } else {
            ASSERT_TRUE(waitForEnd());
        }
        ASSERT_EQ(boxes.boxes().size(), 1u);
        // The caption carries the system's error number, and the text adds the system's message
        // for it.
        EXPECT_EQ(boxes.boxes().front().caption, "Error #21");
        EXPECT_EQ(boxes.boxes().front().text,
                  "File notes.txt not found or inaccessible.\nIs a directory\n\nTry to skip this file and continue upgrade?");
        // The directory is removed before checking that nothing is left behind.
        ASSERT_TRUE(QDir().rmdir(install.path("notes.txt.uTMP")));
        expectNothingLeftOrLaunched();
    }
}

TEST_F(UpgradeRunTest, NoRunBeginsForTheDatabaseAnUnwritableFolderOrABusyLock)
{
    // The database in the program's folder is never downloaded over.
    updater.DatabasePath = install.path("shop.db");
    // Listing the database keeps the run from starting: only the info file is requested, and the
    // folder stays as it was.
    check(infoFile({"/tallywick", "/shop.db"}));
    EXPECT_FALSE(updater.upgradeRunActive());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(install.names(), QStringList{"tallywick"});

    // A folder that cannot be written: one box, no run.
    updater.DatabasePath.clear();
    // Pointing the folder at the program file makes it not a directory, and one box reports this
    // with the system's reason.
    updater.Paths.folder = install.path("tallywick");
    check(infoFile({"/notes.txt"}, "#date=12/21/2011\n"));
    EXPECT_FALSE(updater.upgradeRunActive());
    EXPECT_EQ(boxes.texts(), QStringList{FormatUpgradeText(UpgradeSlot::FolderNotWritable,
                                                           {install.path("tallywick"), "Not a directory"})});
    // Each check still fetches the info file, so the request count rises by one each time.
    EXPECT_EQ(server.requestCount(), 2);

    // Another run holds the lock: silently no run.
    updater.Paths.folder = install.folder();
    // A second UpgradeFolder on the same folder takes the run lock first, as another run would.
    UpgradeFolder other(install.folder());
    int error = 0;
    ASSERT_EQ(other.TakeRunLock(error), UpgradeFolder::Lock::Taken);
    boxes.clear();
    check(infoFile({"/notes.txt"}, "#date=12/22/2011\n"));
    EXPECT_FALSE(updater.upgradeRunActive());
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(wizard(), nullptr);
}

TEST_F(UpgradeRunTest, AHandOverThatFailsLeavesTheProgramOpenAndNothingBehind)
{
    updater.Wizard.Enabled = false;
    // Each case breaks one step of the hand-over and undoes it after the run; the expected reason
    // is the system's message for that failure, shown in a launch-failed box.
    const struct {
        const char *what;
        std::function<void()> prepare, undo;
        const char *reason;
    } cases[] = {
        {"no runtime folder", [&] { updater.Paths.runtimeFolder = install.root() + "/no such folder"; },
         [&] { updater.Paths.runtimeFolder = install.root() + "/run"; }, "No such file or directory"},
        {"a folder where the manifest goes", [&] { QDir().mkdir(install.manifest()); },
         [&] { QDir().rmdir(install.manifest()); }, "Is a directory"},
        {"a launcher that fails", [&] { updater.Launcher = [](const auto &, int, int &error) { error = ENOEXEC; return pid_t(-1); }; },
         [] {}, "Exec format error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        c.prepare();
        checkProgramAndNotes();
        // With the wizard off, the hand-over follows the last file, so the run ends on its own.
        ASSERT_TRUE(waitForEnd());
        c.undo();
        expectNothingLeftOrLaunched();
        // The replacer folder made for the failed attempt is removed as well.
        EXPECT_EQ(QDir(install.root() + "/run").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(boxes.texts(), QStringList{FormatUpgradeText(UpgradeSlot::LaunchFailed, {c.reason})});
    }
}

TEST_F(UpgradeRunTest, TheProgressWindowStaysUsableWhileTheLoginIsOpenAndAfter)
{
    // The updater gets a parent, so the login window owned by the same parent blocks the whole
    // program, as it does at the first start.
    QWidget owner;
    owner.show();
    updater.setParent(&owner);
    // The guard is destroyed before owner, so the updater is unparented before owner's destructor
    // would delete its children.
    const auto unparent = qScopeGuard([this] { updater.setParent(nullptr); });
    for (const bool loginStaysOpen : {true, false}) {
        SCOPED_TRACE(loginStaysOpen ? "login open" : "login closed during the download");
        // The login window is modal for the whole program at the first start.
        QDialog login(&owner);
        login.setWindowModality(Qt::ApplicationModal);
        login.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
        checkProgramAndNotes();
        ASSERT_TRUE(waitForFinished());
        // In the second pass the login closes while the download runs, and the progress window
        // must still exist afterwards.
        if (!loginStaysOpen) {
            login.hide();
            ASSERT_NE(wizard(), nullptr);
        }
        // A click through the window system, which drops clicks on blocked windows.
        QPushButton *ok = button("FinishBtn");
        // The button's center is mapped into the window's coordinates, because the click is sent
        // to the window handle.
        QTest::mouseClick(wizard()->windowHandle(), Qt::LeftButton, {}, ok->mapTo(wizard(), ok->rect().center()));
        EXPECT_EQ(launches.size(), 1u);
        forgetLaunch();
    }
}
