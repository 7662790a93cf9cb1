/*
 * Sets up an update check and its upgrade run against a local HTTP server that serves the
 * information file, the program and the notes, with a TupAutoUpdater pointed at it. The updater's
 * launch and close hooks are swapped for recorders, so no replacement program starts and the
 * program never closes. The information text is written by the test thread in check() and read by
 * the server's handler thread, so both sides go through m_infoMutex. The program body stops at its
 * midpoint on programGate, which lets a test act while a download is under way. A test calls
 * check(), then waitForFinished or waitForEnd, and can use forgetLaunch to tidy up after a
 * recorded launch.
 */
#include "tests/update/support/UpgradeRunFixture.h"

#include "update/ReplacementLaunch.h"
#include "update/UpgradeFolder.h"
#include "update/UpgradeText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

void BodyGate::close()
{
    // Closing only sets the flag and wakes nobody, so a reader that reaches the gate afterwards
    // blocks until open() is called.
    std::lock_guard lock(m_mutex);
    m_closed = true;
}

void BodyGate::open()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = false;
    }
    // The flag is changed under the lock and the notify comes after the lock is released, so a
    // waiter that wakes takes the lock and finds m_closed already false.
    m_opened.notify_all();
}

void BodyGate::waitUntilOpen()
{
    std::unique_lock lock(m_mutex);
    // The predicate returns at once when the gate is already open, and it ignores spurious
    // wakeups.
    m_opened.wait(lock, [this] { return !m_closed; });
}

UpgradeRunFixture::UpgradeRunFixture()
{
    SelectUpgradeLanguage(UpdateLanguage::English);
    const QByteArray program = install.newProgram();
    server.routes().Get("/info.txt", [this](const httplib::Request &, httplib::Response &response) {
        // This handler runs on a server thread while check() may rewrite m_info on the test
        // thread, so the read is done under the same mutex.
        std::lock_guard lock(m_infoMutex);
        response.set_content(m_info, "text/plain");
    });
    const auto lastModified = [](httplib::Response &response) {
        response.set_header("Last-Modified", "Sun, 06 Nov 1994 08:49:37 GMT");
    };
    server.routes().Get("/tallywick", [this, program, lastModified](const httplib::Request &, httplib::Response &response) {
        lastModified(response);
        response.set_content_provider(size_t(program.size()), "application/octet-stream",
                                      [this, program](size_t offset, size_t, httplib::DataSink &sink) {
                                          // The first provider call, at offset 0, writes only up
                                          // to the half. The next call starts at the half and
                                          // waits there. For a 10-byte program, bytes 0 to 5 go
                                          // out, the call at offset 5 waits for the gate, and then
                                          // bytes 5 to 10 follow. A gate that was never closed
                                          // does not hold anything back.
                                          const size_t half = size_t(program.size()) / 2;
                                          const size_t end = offset < half ? half : size_t(program.size());
                                          if (offset == half)
                                              programGate.waitUntilOpen();
                                          return sink.write(program.constData() + offset, end - offset);
                                      });
    });
    server.routes().Get("/notes.txt", [lastModified](const httplib::Request &, httplib::Response &response) {
        lastModified(response);
        response.set_content(kNotes.toStdString(), "text/plain");
    });
    server.start();

    QDir().mkpath(install.root() + "/run");
    updater.AllowPlainHttp = true;
    updater.VersionDate = QStringLiteral("12/19/2011");
    // Removing mAskUpgrade from the default messages lets the run follow the check without a
    // question box.
    updater.ShowMessages = TupAutoUpdater::kDefaultMessages & ~TupAutoUpdater::mAskUpgrade;
    updater.Paths = {install.program(), install.folder(), install.workingFolder(),
                     {"/afterupgrade", "--db", "shop.db"}, install.root() + "/run"};
    updater.DatabasePath = install.workingFolder() + "/shop.db";
    updater.InfoFileURL = server.url("/info.txt");
    // The recorder keeps argv and returns a fixed pid without starting anything.
    updater.Launcher = [this](const std::vector<std::string> &argv, int runLock, int &) {
        launches.push_back(argv);
        int error = 0;
        // True only when a run-lock descriptor was passed in and this process cannot take the
        // folder's lock, meaning the lock is still held at launch time.
        lockHandedOver = runLock >= 0 && UpgradeFolder(install.folder()).TakeRunLock(error) == UpgradeFolder::Lock::Busy;
        return pid_t(4242);
    };
    // Counts close requests instead of closing the application.
    updater.OnDoOwnCloseAppMethod = [this] { ++closes; };
}

UpgradeRunFixture::~UpgradeRunFixture()
{
    // Releases any server thread that is held at the program's midpoint, so the server can stop
    // while the members are destroyed.
    programGate.open();
    if (TupAutoUpdaterWizardForm *window = wizard())
        window->CloseQuietly();
}

QByteArray UpgradeRunFixture::infoFile(const QStringList &paths, const QByteArray &extra) const
{
    // The day starts one past VersionDate's day and rises by one with each call, so every call
    // announces a newer release. m_release is mutable so this const method can advance it.
    QByteArray info = "#date=12/" + QByteArray::number(20 + m_release++) + "/2011\n";
    for (qsizetype i = 0; i < paths.size(); ++i)
        info += "#url" + (i == 0 ? QByteArray() : QByteArray::number(i + 1)) + '=' + server.url(paths[i]).toUtf8() + '\n';
    return info + extra;
}

void UpgradeRunFixture::check(const QByteArray &info)
{
    {
        std::lock_guard lock(m_infoMutex);
        m_info = info.toStdString();
    }
    updater.CheckUpdate();
    // CheckUpdate returns before the check ends. Waiting up to 20 s on checkInFlight makes the
    // check finish here. A time-out fails fatally, but that only leaves this helper.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !updater.checkInFlight(); }, 20000));
}

TupAutoUpdaterWizardForm *UpgradeRunFixture::wizard() const
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Hidden wizard forms are skipped, and the first visible one is returned.
        if (auto *form = qobject_cast<TupAutoUpdaterWizardForm *>(window); form && form->isVisible())
            return form;
    }
    return nullptr;
}

QPushButton *UpgradeRunFixture::button(const char *name) const
{
    TupAutoUpdaterWizardForm *window = wizard();
    return window ? window->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
}

bool UpgradeRunFixture::waitForFinished() const
{
    // Waiting stops when the run ends or the wizard reports finished. The result is then true only
    // if the run is still active, so a run that ended first yields false, and so does a time-out.
    return QTest::qWaitFor([this] { return !updater.upgradeRunActive() || (wizard() && wizard()->finished()); }, 20000)
        && updater.upgradeRunActive();
}

bool UpgradeRunFixture::waitForEnd() const
{
    return QTest::qWaitFor([this] { return !updater.upgradeRunActive(); }, 20000);
}

void UpgradeRunFixture::expectNothingLeftOrLaunched() const
{
    EXPECT_FALSE(updater.upgradeRunActive());
    EXPECT_EQ(wizard(), nullptr);
    // Exactly the run lock file and the old program may remain. Any download, manifest or extra
    // file makes this fail.
    EXPECT_EQ(install.names(), (QStringList{".tallywick-upgrade.lock", "tallywick"}));
    EXPECT_EQ(install.read("tallywick"), install.script("old"));
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(closes, 0);
}

void UpgradeRunFixture::forgetLaunch()
{
    for (const std::vector<std::string> &argv : launches) {
        // The first argument of each recorded launch is the replacement program's path, and its
        // folder is handed to Remove along with it.
        const QString replacer = QString::fromStdString(argv.front());
        ReplacementLaunch::Remove({QFileInfo(replacer).path(), replacer, 0});
    }
    for (const QString &name : install.names()) {
        // Removes the downloads (".uTMP") and the manifest left by the run.
        if (name.endsWith(".uTMP") || name == ".tallywick-upgrade.manifest")
            QFile::remove(install.path(name));
    }
    launches.clear();
    closes = 0;
}

QByteArray UpgradeRunFixture::manifestOf(const std::vector<std::pair<QByteArray, QString>> &files) const
{
    QByteArray manifest;
    for (const auto &[bytes, name] : files)
        manifest += StandInInstall::sha256(bytes) + ' ' + QByteArray::number(bytes.size()) + ' ' + name.toUtf8() + '\n';
    return manifest;
}
