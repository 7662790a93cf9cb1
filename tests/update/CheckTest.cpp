// The update check end to end: the main window's activation, the information
// file from a server on 127.0.0.1 and what the shopkeeper sees.
#include "app/TMainForm.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/update/support/ModalAnswerer.h"
#include "tests/update/support/RawHttpServer.h"
#include "tests/update/support/StandInInstall.h"
#include "tests/update/support/TestHttpServer.h"
#include "tests/update/support/TransferProbe.h"
#include "update/OnlineTest.h"
#include "update/TupAutoUpdater.h"
#include "update/TupAutoUpdaterPasswordForm.h"
#include "update/TupAutoUpdaterUpgradeMessageForm.h"
#include "update/UpgradeText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

// The Authorization value the password tests' route accepts: "Basic " and the Base64 of a user
// name and password joined by a colon. Only a request built from the answer the password form
// receives gets the information file.
const std::string kLogin = "Basic " + QByteArray("shop:secret").toBase64().toStdString();

// Adds a GET route that answers every request for the path with the given text as text/plain. The
// lambda keeps its own copy of the text, so the caller's string may go out of scope before the
// server answers.
void serveText(httplib::Server &routes, const std::string &path, const std::string &text)
{
    routes.Get(path, [text](const httplib::Request &, httplib::Response &response) {
        response.set_content(text, "text/plain");
    });
}

// The main window with its update settings pointing at a test server.
class CheckTest : public AppFixture {
protected:
    // The order matters: the route has to exist before the server starts, and the settings are
    // written and synced before start(). The main window created there then reads the test
    // server's address, the plain-http permission and the CA file, which a later check reads back
    // from the updater.
    void startWith(const std::string &infoFile)
    {
        serveText(server.routes(), "/info.txt", infoFile);
        server.start();
        QSettings settings(QStringLiteral("brenlow"), QStringLiteral("pelvo"));
        settings.setValue("update/InfoFileURL", server.url("/info.txt"));
        settings.setValue("update/AllowPlainHttp", true);
        settings.setValue("update/CAFile", "/etc/tallywick/company-ca.pem");
        settings.sync();
        start();
    }

    // Dereferences the window's pointer, so it is usable only once start() has created the main
    // window.
    TupAutoUpdater &updater() const { return *main().upAutoUpdater1; }

    // An upgrade run works in a folder of the test's own.
    void beforeShow() override
    {
        updater().Paths = {install.program(), install.folder(), install.workingFolder(), {}, install.root()};
    }

    // Waits until the server has had `requests` requests and the check is over.
    void waitForChecks(int requests) const
    {
        // Both conditions are needed: the count can reach the target while the reply is still
        // being handled, and checkInFlight() alone could be false before the check has begun. The
        // extra 100 ms lets a question window or box raised at the end of the check appear before
        // the caller counts them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount() >= requests && !updater().checkInFlight(); }));
        TransferProbe::idle(100);
    }

    StandInInstall install;
    TestHttpServer server;
};

// An information file dated one day later than the file in the "nothing newer" test, with one file
// and a braced message, so the check treats it as a newer release and asks the question.
const std::string kNewer = "#date=12/20/2011\n#url=http://127.0.0.1/app.exe\n#message={修正了打印}\n";

} // namespace

// Covers the Yes path: the question is read from Label1 before the click, and the information file
// names the slow raw server's address, so Files() can be compared with that exact address.
TEST_F(CheckTest, YesHandsTheAnnouncedFilesToTheUpgradeRun)
{
    QString question;
    ModalAnswerer<TupAutoUpdaterUpgradeMessageForm> answerer([&](TupAutoUpdaterUpgradeMessageForm &window) {
        question = window.Label1->text();
        QTest::mouseClick(window.YesBtn, Qt::LeftButton);
    });
    // Slow enough that the run is still downloading while the test looks.
    RawHttpServer slow({RawHttpServer::pause(800), RawHttpServer::send("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nnew")});
    const QString program = slow.url("/app.exe");
    startWith("#date=12/20/2011\n#url=" + program.toStdString() + "\n#message={修正了打印}\n");
    // Files() stays empty until Yes has been clicked and the run has begun, so this wait also puts
    // the checks below after the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updater().Files().isEmpty(); }));
    EXPECT_TRUE(updater().upgradeRunActive());
    EXPECT_EQ(updater().Files(), QStringList{program});
    // With no #method line the method defaults to a self-upgrade, the same default InfoFileTest
    // checks.
    EXPECT_EQ(updater().upgradeMethod(), UpgradeMethod::SelfUpgrade);
    // The CA file comes from the settings written in startWith, so the window copied its settings
    // into the updater.
    EXPECT_EQ(updater().CAFile, "/etc/tallywick/company-ca.pem");
    EXPECT_TRUE(question.contains("Tallywick")) << question.toStdString();
    // The message text between the braces appears on a line of its own in the question.
    EXPECT_TRUE(question.contains("\n修正了打印\n")) << question.toStdString();

    // While the upgrade run is on, activations start no check.
    const int before = server.requestCount();
    // Calling CheckUpdate() directly stands in for an activation. The 300 ms idle gives any
    // request time to arrive before the count is compared.
    updater().CheckUpdate();
    TransferProbe::idle(300);
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_EQ(answerer.count(), 1);
    EXPECT_TRUE(boxes.boxes().empty());
}

// Later is answered on the first check. The second check still fetches the information file, as
// before + 1 shows, but the same release raises no question and hands over no files.
TEST_F(CheckTest, LaterIsRememberedUntilANewReleaseIsAnnounced)
{
    ModalAnswerer<TupAutoUpdaterUpgradeMessageForm> answerer(
        [](TupAutoUpdaterUpgradeMessageForm &window) { QTest::mouseClick(window.LaterBtn, Qt::LeftButton); });
    startWith(kNewer);
    waitForChecks(1);
    ASSERT_EQ(answerer.count(), 1);

    const int before = server.requestCount();
    updater().CheckUpdate();
    waitForChecks(before + 1);
    EXPECT_EQ(answerer.count(), 1);
    EXPECT_TRUE(updater().Files().isEmpty());
    EXPECT_TRUE(boxes.boxes().empty());
}

// Three checks that must stay silent: a file whose date is not newer, a 404 route and a port with
// nothing listening. The answerer rejects any question, so a question would show in its count
// rather than block the test.
TEST_F(CheckTest, NothingNewerNoInformationFileAndNoServerShowNothing)
{
    ModalAnswerer<TupAutoUpdaterUpgradeMessageForm> answerer([](auto &window) { window.reject(); });
    server.routes().Get("/gone.txt", [](const httplib::Request &, httplib::Response &response) { response.status = 404; });
    startWith("#date=12/19/2011\n#url=http://127.0.0.1/app.exe\n");
    waitForChecks(1);
    updater().InfoFileURL = server.url("/gone.txt");
    updater().CheckUpdate();
    waitForChecks(2);
    bool unreachable = false;
    // Connected only now, so only the third check's failure sets the flag the wait below needs.
    QObject::connect(&updater(), &TupAutoUpdater::hostUnreachable, [&] { unreachable = true; });
    // The temporary RawHttpServer is destroyed at the end of this statement, leaving its port with
    // nothing listening, so the connection is refused.
    updater().InfoFileURL = QStringLiteral("http://127.0.0.1:%1/info.txt").arg(RawHttpServer(QByteArray()).port());
    updater().CheckUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return unreachable && !updater().checkInFlight(); }));
    EXPECT_EQ(answerer.count(), 0);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(CheckTest, APasswordIsAskedForAndSent)
{
    // Answers 401 with a Basic challenge unless the request carries kLogin. This makes the updater
    // show the password form and retry with the typed credentials.
    server.routes().Get("/info.txt", [](const httplib::Request &request, httplib::Response &response) {
        if (request.get_header_value("Authorization") != kLogin) {
            response.status = 401;
            response.set_header("WWW-Authenticate", "Basic realm=\"updates\"");
            return;
        }
        response.set_content("#date=12/19/2011\n#url=http://127.0.0.1/app.exe\n", "text/plain");
    });
    QString asked;
    ModalAnswerer<TupAutoUpdaterPasswordForm> answerer([&](TupAutoUpdaterPasswordForm &window) {
        asked = window.Label1->text();
        QTest::keyClicks(window.UsernameEdit, "shop");
        QTest::keyClicks(window.PasswordEdit, "secret");
        QTest::mouseClick(window.OKBtn, Qt::LeftButton);
    });
    // The route above was registered first, and cpp-httplib uses the first matching handler, so
    // the text that startWith adds for the same path is never served.
    startWith("unused");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.count() == 1 && !updater().checkInFlight(); }));
    TransferProbe::idle(100);
    // The password form names the file it asks for, in quotes.
    EXPECT_TRUE(asked.contains("\"info.txt\"")) << asked.toStdString();
    EXPECT_EQ(updater().HTTPUsername, "shop");
    bool sent = false;
    // One recorded request carrying kLogin is enough; the earlier requests without credentials are
    // in the list too.
    for (const auto &request : server.requests())
        sent = sent || request.value("Authorization") == kLogin;
    EXPECT_TRUE(sent);
    EXPECT_TRUE(boxes.boxes().empty());
}

// The route always answers 401. After Cancel, a second check still sends a request (before + 1),
// but the password form is not shown again.
TEST_F(CheckTest, ACancelledPasswordIsNotAskedForAgain)
{
    server.routes().Get("/info.txt", [](const httplib::Request &, httplib::Response &response) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"updates\"");
    });
    ModalAnswerer<TupAutoUpdaterPasswordForm> answerer(
        [](TupAutoUpdaterPasswordForm &window) { QTest::mouseClick(window.CancelBtn, Qt::LeftButton); });
    startWith("unused");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.count() == 1 && !updater().checkInFlight(); }));
    const int before = server.requestCount();
    updater().CheckUpdate();
    waitForChecks(before + 1);
    EXPECT_EQ(answerer.count(), 1);
}

namespace {

// The update check alone, for what the main window's settings keep off.
class UpdaterTest : public testing::Test {
protected:
    // Allows plain http for the raw servers, sets the version date the tests' information files
    // are compared with, and selects English texts so box texts can be compared with
    // UpgradeText().
    UpdaterTest()
    {
        updater.AllowPlainHttp = true;
        updater.VersionDate = "12/19/2011";
        SelectUpgradeLanguage(UpdateLanguage::English);
    }
    // The answer is reset on teardown because one test installs a lambda that captures its locals
    // by reference, and that lambda must not outlive the test.
    ~UpdaterTest() override { OnlineTest::SetAnswer(nullptr); }

    BoxRecorder boxes;
    // Declared after boxes, so it is destroyed while the recorder still exists.
    TupAutoUpdater updater;
};

} // namespace

// The 300 ms pause keeps the first check in flight when the second CheckUpdate() is called, so
// that call sends nothing. The third call, made after the first check ended, sends again, giving
// two requests in all.
TEST_F(UpdaterTest, ASecondCheckWhileOneRunsSendsNoSecondRequest)
{
    RawHttpServer slow({RawHttpServer::pause(300), RawHttpServer::send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")});
    updater.InfoFileURL = slow.url();
    updater.CheckUpdate();
    updater.CheckUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updater.checkInFlight(); }));
    updater.CheckUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updater.checkInFlight(); }));
    EXPECT_EQ(slow.requests(), 2);
}

TEST_F(UpdaterTest, ShowsEachErrorBoxItsFlagAllowsOnceARun)
{
    // Promises 10 bytes of body but sends only 3, so the transfer ends with the connection lost.
    RawHttpServer cut(QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"));
    const int closed = RawHttpServer(QByteArray()).port();
    // Host-unreachable boxes are added to the defaults; the connection-lost box appears without an
    // extra flag.
    updater.ShowMessages = TupAutoUpdater::kDefaultMessages | TupAutoUpdater::mHostUnreachable;
    const struct {
        QString address;
        QString box;
    } cases[] = {
        {cut.url(), UpgradeText(UpgradeSlot::ConnectionLost)},
        {QStringLiteral("http://127.0.0.1:%1/info.txt").arg(closed),
         FormatUpgradeText(UpgradeSlot::HostUnreachable, {"127.0.0.1"})},
    };
    for (const auto &c : cases) {
        // Each address is checked twice, yet exactly one box is expected per case, so a repeated
        // error on the same updater is not shown again. The recorder is cleared between cases.
        for (int round = 0; round < 2; ++round) {
            updater.InfoFileURL = c.address;
            updater.CheckUpdate();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !updater.checkInFlight(); }));
        }
        ASSERT_FALSE(boxes.boxes().empty());
        EXPECT_EQ(boxes.texts(), QStringList{c.box});
        EXPECT_EQ(boxes.boxes().back().caption, "Application update wizard");
        EXPECT_EQ(boxes.boxes().back().icon, QMessageBox::Critical);
        boxes.clear();
    }
}

TEST_F(UpdaterTest, TheShippedAddressChecksNothingAndSaysNothing)
{
    updater.InfoFileURL = "http://";
    updater.CheckUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updater.checkInFlight(); }));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(UpdaterTest, TheAutomaticCheckWaitsForANetworkAndRunsOnce)
{
    TestHttpServer server;
    serveText(server.routes(), "/info.txt", "#date=12/19/2011\n#url=http://127.0.0.1/app.exe\n");
    server.start();
    const int closed = RawHttpServer(QByteArray()).port();
    int asked = 0;
    // The first three calls return false (++asked gives 1, 2 and 3, none above 3) and the fourth
    // returns true, so the automatic check sees three offline answers before trying.
    OnlineTest::SetAnswer([&] { return ++asked > 3; });
    updater.ShowMessages = TupAutoUpdater::kDefaultMessages | TupAutoUpdater::mNoUpdateAvailable
        | TupAutoUpdater::mHostUnreachable;
    // Unreachable first: the automatic check tries again a tick later.
    updater.InfoFileURL = QStringLiteral("http://127.0.0.1:%1/info.txt").arg(closed);
    // When the closed port fails, the address is switched to the working server, so the retry a
    // tick later succeeds.
    QObject::connect(&updater, &TupAutoUpdater::hostUnreachable, [&] { updater.InfoFileURL = server.url("/info.txt"); });
    updater.setAutoCheckInterval(30);
    updater.setAutoCheck(true);
    // After the one successful request, 300 ms more pass with no second request even though the
    // interval is 30. No box appears even though no-update and host-unreachable boxes are allowed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount() == 1 && !updater.checkInFlight(); }));
    TransferProbe::idle(300);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_GE(asked, 5);
    EXPECT_TRUE(boxes.boxes().empty());
}

// #method=2 makes an open-page announcement: Yes passes its address to the desktop recorder, and
// nothing is downloaded.
TEST_F(UpdaterTest, AWebPageAnnouncementOpensOnlyItsPage)
{
    DesktopRecorder desktop;
    const QByteArray info = "#date=12/20/2011\n#url=https://www.brenlow.com/\n#method=2";
    // Content-Length is taken from the body's size, so the raw reply stays consistent whatever the
    // text is.
    RawHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(info.size()) + "\r\n\r\n" + info);
    ModalAnswerer<TupAutoUpdaterUpgradeMessageForm> answerer(
        [](TupAutoUpdaterUpgradeMessageForm &window) { QTest::mouseClick(window.YesBtn, Qt::LeftButton); });
    updater.InfoFileURL = server.url();
    updater.CheckUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.count() == 1 && !updater.checkInFlight(); }));
    EXPECT_EQ(desktop.opened(), QList<QUrl>{QUrl("https://www.brenlow.com/")});
    EXPECT_TRUE(updater.Files().isEmpty());
}
