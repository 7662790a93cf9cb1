// The main window's part in an upgrade: the hand-over closes it as usual,
// and started again with "/afterupgrade" as its first argument it runs the
// after-restart hook once, after it shows, which clears away what the
// upgrade left.
#include "tests/update/support/StandInInstall.h"

#include "app/TMainForm.h"
#include "platform/Clock.h"
#include "tests/support/AppFixture.h"
#include "tests/support/TestDatabase.h"

#include "update/ReplacementLaunch.h"
#include "update/TupAutoUpdater.h"

#include <QDir>
#include <QSignalSpy>

namespace {

// An installation with what an upgrade leaves behind: the replaced files and
// the replacement program's folders, hidden and not.
class Leftovers {
public:
    // Builds what an upgrade leaves behind. It makes the runtime folder and three files: two old
    // copies marked .uOLD, and keep.txt, which no cleanup should touch. It also makes two
    // replacement-program folders, each holding a program image: one under the runtime folder and
    // one hidden in the install folder. Last comes a folder under the runtime folder whose suffix
    // differs from the others and which has no image inside.
    explicit Leftovers(const StandInInstall &install) : m_install(install)
    {
        QDir().mkpath(runtime());
        install.write("tallywick.uOLD", "old program");
        install.write("notes.txt.uOLD", "old notes");
        install.write("keep.txt", "the shop's own");
        // One folder sits under the runtime folder and the other, dot-prefixed, in the install
        // folder itself, so cleanup has to look in both places.
        for (const QString &folder : {runtime() + "/tallywick-replacer.Ab12Cd", install.path(".tallywick-replacer.Xy34Zw")}) {
            QDir().mkpath(folder);
            QFile image(folder + "/tallywick-replacer");
            image.open(QIODevice::WriteOnly);
            image.write("image");
        }
        // expectRemoved requires this folder to survive, so cleanup must pick folders by more than
        // their shared prefix.
        QDir().mkpath(runtime() + "/tallywick-replacer.notours");
    }

    QString runtime() const { return m_install.root() + "/run"; }

    void expectRemoved() const
    {
        // After cleanup only the upgrade lock, keep.txt and the program remain. Both .uOLD files
        // and the hidden replacer folder are gone.
        EXPECT_EQ(m_install.names(), (QStringList{".tallywick-upgrade.lock", "keep.txt", "tallywick"}));
        EXPECT_EQ(QDir(runtime()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"tallywick-replacer.notours"});
    }

    void expectKept() const
    {
        EXPECT_EQ(m_install.names(), (QStringList{".tallywick-replacer.Xy34Zw", "keep.txt", "notes.txt.uOLD", "tallywick",
                                                  "tallywick.uOLD"}));
        // Two entries means both runtime folders are still there: the replacer folder and the one
        // cleanup must never take.
        EXPECT_EQ(QDir(runtime()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
    }

private:
    // Holds a reference, so a Leftovers must not outlive the install it was built from; the
    // fixture declares it after install for that reason.
    const StandInInstall &m_install;
};

class MainWindowUpgradeTest : public AppFixture {
protected:
    // Runs before the window shows. The hook fires once it has shown, so the paths and the spy
    // must already be in place or the emission during start() would be missed.
    void beforeShow() override
    {
        TupAutoUpdater &updater = *main().upAutoUpdater1;
        // Copies the arguments here, so a test must set arguments before calling start().
        updater.Paths = {install.program(), install.folder(), install.workingFolder(), arguments, leftovers.runtime()};
        restarts = std::make_unique<QSignalSpy>(&updater, &TupAutoUpdater::afterRestart);
    }

    StandInInstall install;
    // Built from install, which is declared first and is therefore already constructed.
    Leftovers leftovers{install};
    QStringList arguments;
    std::unique_ptr<QSignalSpy> restarts;
};

} // namespace

TEST_F(MainWindowUpgradeTest, TheRestartArgumentRunsTheHookOnceAndRemovesTheLeftovers)
{
    // "/afterupgrade" is first, followed by ordinary arguments that must not stop it from being
    // recognised.
    arguments = {"/afterupgrade", "--db", "shop.db"};
    start();
    EXPECT_EQ(restarts->count(), 1);
    leftovers.expectRemoved();

    // A second call after start() must not emit again, which is what "once" means here.
    main().upAutoUpdater1->RecognizeRestart();
    EXPECT_EQ(restarts->count(), 1);
}

TEST_F(MainWindowUpgradeTest, TheRestartArgumentAnywhereButFirstIsNoRestart)
{
    // The restart argument placed last, no arguments at all, and the same word in other letter
    // case: none of them counts as a restart.
    for (const QStringList &others : {QStringList{"--db", "x", "/afterupgrade"}, QStringList{}, QStringList{"/AfterUpgrade"}}) {
        TupAutoUpdater updater;
        updater.Paths = {install.program(), install.folder(), install.workingFolder(), others, leftovers.runtime()};
        QSignalSpy spy(&updater, &TupAutoUpdater::afterRestart);
        updater.RecognizeRestart();
        EXPECT_EQ(spy.count(), 0) << others.join(' ').toStdString();
        // Checked on every pass, because an iteration that wrongly removed the leftovers would
        // make later ones fail too.
        leftovers.expectKept();
    }
}

TEST_F(MainWindowUpgradeTest, TheHandOverClosesTheMainWindowAsUsual)
{
    startLoggedIn();
    // Fixes the clock so the closing time written to the database is a known value.
    Clock::Set(QDateTime(QDate(2026, 12, 12), QTime(18, 5, 9)));
    main().upAutoUpdater1->CloseApplication();
    EXPECT_FALSE(main().isVisible());
    // Closing through the updater still logs the session end, writing the logged-in user's name
    // and the clock's time into rz.
    EXPECT_EQ(db.rows("select username, jtime from rz"), (QList<QVariantList>{{"超级管理员", "2026-12-12 18:05:09"}}));
}
