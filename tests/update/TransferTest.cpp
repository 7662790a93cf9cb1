// Transfers against real servers on 127.0.0.1: files, redirects, passwords,
// proxies, certificates and the addresses the client refuses.
#include "tests/support/QtPrinters.h"
#include "tests/update/support/RawHttpServer.h"
#include "tests/update/support/TestHttpServer.h"
#include "tests/update/support/TestProxy.h"
#include "tests/update/support/TransferProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>


namespace {

// Seconds since the epoch, compared with the Last-Modified header that the /app.exe route below
// sends.
constexpr qint64 kNov6th1994 = 784111777;
// The exact Authorization value that the password-protected routes accept.
const std::string kLogin = "Basic " + QByteArray("shop:secret").toBase64().toStdString();

// Returns "<missing>" when the file cannot be opened, so an absent file never compares equal to an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void serveText(httplib::Server &routes, const std::string &path, const std::string &text)
{
    // text is captured by value because the route outlives this call.
    routes.Get(path, [text](const httplib::Request &, httplib::Response &response) {
        response.set_content(text, "text/plain");
    });
}

// A port on which nothing listens.
int closedPort()
{
    // The server is a temporary destroyed at the end of this statement, so only its port number
    // survives.
    return RawHttpServer(QByteArray()).port();
}

// Sets an environment variable for one scope.
class EnvironmentVariable {
public:
    // The destructor unsets the variable rather than restoring an earlier value.
    EnvironmentVariable(const char *name, const QByteArray &value) : m_name(name) { qputenv(name, value); }
    ~EnvironmentVariable() { qunsetenv(m_name); }

private:
    const char *m_name;
};

class TransferTest : public testing::Test {
protected:
    // The test servers speak plain HTTP, so it is allowed for every test unless a test turns it
    // off.
    TransferTest() { client.AllowPlainHttp = true; }

    QTemporaryDir folder;
    TestHttpServer server;
    TupCustomHTTP client;
    // Declared after client, which it is bound to, so the client already exists when the probe is
    // built.
    TransferProbe probe{client};
};

} // namespace

TEST_F(TransferTest, KeepsABodyInMemoryOrHandsOverAFinishedPartFile)
{
    serveText(server.routes(), "/info.txt", "#date=12/20/2011");
    server.routes().Get("/app.exe", [](const httplib::Request &, httplib::Response &response) {
        response.set_header("Last-Modified", "Sun, 06 Nov 1994 08:49:37 GMT");
        response.set_content("new program", "application/octet-stream");
    });
    server.start();

    ASSERT_TRUE(probe.run(server.url("/info.txt")));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(probe.result.body, "#date=12/20/2011");
    EXPECT_EQ(probe.result.contentType, "text/plain");
    EXPECT_TRUE(probe.result.partFile.isEmpty());

    // With a target path, the body goes to a part file in the target's folder named after it, and
    // the target itself is not created. The part file's modification time is taken from
    // Last-Modified.
    ASSERT_TRUE(probe.run(server.url("/app.exe"), folder.filePath("app.exe")));
    EXPECT_EQ(probe.outcome, "done");
    const QFileInfo part(probe.result.partFile);
    EXPECT_EQ(part.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression("^app\\.exe\\.[a-z0-9]{8}\\.part$").match(part.fileName()).hasMatch())
        << part.fileName().toStdString();
    EXPECT_EQ(readAll(part.filePath()), "new program");
    EXPECT_EQ(part.lastModified().toSecsSinceEpoch(), kNov6th1994);
    EXPECT_EQ(probe.result.lastModified, kNov6th1994);
    // The part file is the only file in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{part.fileName()});
}

TEST_F(TransferTest, AnErrorLeavesTheInstalledFileAloneAndNoPartFile)
{
    server.start();
    QFile installed(folder.filePath("app.exe"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.write("old program");
    installed.close();

    // No route serves /app.exe, so the reply is 404. The existing file keeps its contents and no
    // part file is left behind.
    ASSERT_TRUE(probe.run(server.url("/app.exe"), folder.filePath("app.exe")));
    EXPECT_EQ(probe.outcome, "error");
    EXPECT_EQ(probe.status, 404);
    EXPECT_EQ(readAll(folder.filePath("app.exe")), "old program");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"app.exe"});
}

TEST_F(TransferTest, AFileThatCannotBeWrittenIsALocalError)
{
    serveText(server.routes(), "/app.exe", "new program");
    server.start();
    ASSERT_TRUE(probe.run(server.url("/app.exe"), folder.filePath("no such folder/app.exe")));
    EXPECT_EQ(probe.outcome, "local error");
    // Opening a file in a folder that does not exist is reported as a local error carrying the
    // system error number.
    EXPECT_EQ(probe.localError, ENOENT);
}

TEST_F(TransferTest, TheHeadersHookCanSkipTheBody)
{
    serveText(server.routes(), "/app.exe", "new program");
    server.start();
    client.OnTransferHeaders = [](const TransferHeaders &headers, bool &continueTransfer) {
        // "new program" is 11 bytes, so the hook refuses the body. The outcome is skipped and
        // nothing is written to the folder.
        continueTransfer = headers.contentLength != 11;
    };
    ASSERT_TRUE(probe.run(server.url("/app.exe"), folder.filePath("app.exe")));
    EXPECT_EQ(probe.outcome, "skipped");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(TransferTest, FollowsRedirectsUpToTen)
{
    server.routes().Get("/start", [](const httplib::Request &, httplib::Response &response) {
        response.set_redirect("/final");
    });
    serveText(server.routes(), "/final", "arrived");
    server.routes().Get("/loop", [](const httplib::Request &, httplib::Response &response) {
        response.set_redirect("/loop", 307);
    });
    server.start();

    ASSERT_TRUE(probe.run(server.url("/start")));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(probe.result.body, "arrived");

    const int before = server.requestCount();
    ASSERT_TRUE(probe.run(server.url("/loop")));
    EXPECT_EQ(probe.outcome, "error");
    EXPECT_EQ(probe.status, 307);
    // 11 requests: the first plus ten redirects followed. The eleventh 307 is then returned as an
    // error instead of being followed.
    EXPECT_EQ(server.requestCount() - before, 11);
}

TEST_F(TransferTest, AnHttpsAddressNeverFollowsARedirectToHttp)
{
    serveText(server.routes(), "/app.exe", "swapped program");
    server.start();
    TestHttpServer secure(TEST_CERTIFICATE, TEST_KEY);
    const std::string plain = server.url("/app.exe").toStdString();
    secure.routes().Get("/app.exe", [plain](const httplib::Request &, httplib::Response &response) {
        response.set_redirect(plain);
    });
    secure.start();
    client.CAFile = TEST_CERTIFICATE;

    ASSERT_TRUE(probe.run(secure.url("/app.exe")));
    EXPECT_EQ(probe.outcome, "error");
    EXPECT_EQ(probe.status, 302);
    // The redirect from HTTPS to plain HTTP ends as an error with status 302, and the plain server
    // never receives a request.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(TransferTest, TrustsOnlyCertificatesItKnows)
{
    TestHttpServer secure(TEST_CERTIFICATE, TEST_KEY);
    serveText(secure.routes(), "/info.txt", "secure");
    secure.start();

    // Without CAFile the server's own certificate is not trusted, so no connection is made.
    ASSERT_TRUE(probe.run(secure.url("/info.txt")));
    EXPECT_EQ(probe.outcome, "no connection");

    client.CAFile = TEST_CERTIFICATE;
    ASSERT_TRUE(probe.run(secure.url("/info.txt")));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(probe.result.body, "secure");
}

TEST_F(TransferTest, RefusesPlainHttpBeforeConnectingUnlessAllowed)
{
    serveText(server.routes(), "/info.txt", "plain");
    server.start();
    client.AllowPlainHttp = false;
    const QString bare = server.url("/info.txt").mid(7);
    // An empty host, plain HTTP, an address with no scheme, ftp, gopher and an unparsable address
    // are all refused before any request reaches the server.
    for (const QString &address : {QString("http://"), server.url("/info.txt"), bare, QString("ftp://127.0.0.1/x"),
                                   QString("gopher://127.0.0.1:70/"), QString(":::")}) {
        ASSERT_TRUE(probe.run(address)) << address.toStdString();
        EXPECT_EQ(probe.outcome, "no connection") << address.toStdString();
    }
    EXPECT_EQ(server.requestCount(), 0);

    client.AllowPlainHttp = true;
    // Once plain HTTP is allowed, the address without a scheme is fetched over HTTP. An HTTPS
    // address on a port with no listener still gives no connection.
    ASSERT_TRUE(probe.run(bare));
    EXPECT_EQ(probe.outcome, "done");
    ASSERT_TRUE(probe.run("https://127.0.0.1:" + QString::number(closedPort()) + "/"));
    EXPECT_EQ(probe.outcome, "no connection");
}

TEST_F(TransferTest, AsksCachesNotToAnswerOnlyWhenTold)
{
    serveText(server.routes(), "/info.txt", "fresh");
    server.start();
    // The run whose third argument is false sends the no-cache headers; the run with true sends
    // neither.
    ASSERT_TRUE(probe.run(server.url("/info.txt"), QString(), false));
    ASSERT_TRUE(probe.run(server.url("/info.txt"), QString(), true));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].value("Cache-Control"), "no-cache");
    EXPECT_EQ(requests[0].value("Pragma"), "no-cache");
    EXPECT_FALSE(requests[1].has("Cache-Control"));
    EXPECT_FALSE(requests[1].has("Pragma"));
    for (const auto &request : requests) {
        // Both requests carry the same Accept and User-Agent headers, whatever the cache setting.
        EXPECT_EQ(request.value("Accept"), "text/html, */*");
        EXPECT_EQ(request.value("User-Agent"), "Tallywick (www.brenlow.com)");
    }
}

TEST_F(TransferTest, AsksForAPasswordAndTriesAgainWhenTold)
{
    server.routes().Get("/protected", [](const httplib::Request &request, httplib::Response &response) {
        if (request.get_header_value("Authorization") == kLogin) {
            response.set_content("inside", "text/plain");
            return;
        }
        response.status = 401;
        // The realm contains escaped quotes, which the client reports unescaped.
        response.set_header("WWW-Authenticate", "Basic realm=\"Tallywick \\\"updates\\\"\"");
        response.set_content("who are you?", "text/plain");
    });
    server.start();

    // With no password hook the 401 is an error, but its body and realm are still reported.
    ASSERT_TRUE(probe.run(server.url("/protected")));
    EXPECT_EQ(probe.outcome, "error");
    EXPECT_EQ(probe.status, 401);
    EXPECT_EQ(probe.errorBody, "who are you?");
    EXPECT_EQ(probe.realms, QStringList{"Tallywick \"updates\""});

    // realms grows by one on each 401, so the first two asks supply a wrong password and the third
    // supplies the right one.
    probe.onPassword = [this](const QString &, bool &tryAgain) {
        client.HTTPUsername = "shop";
        client.HTTPPassword = probe.realms.size() < 3 ? "wrong" : "secret";
        tryAgain = true;
    };
    probe.realms.clear();
    ASSERT_TRUE(probe.run(server.url("/protected")));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(probe.result.body, "inside");
    EXPECT_EQ(probe.realms.size(), 3);
}

TEST_F(TransferTest, NeverSendsThePasswordToAnotherHost)
{
    // The other host asks for a password too: it must not get ours, and the
    // user is not asked for one on its behalf.
    TestHttpServer other;
    other.routes().Get("/app.exe", [](const httplib::Request &request, httplib::Response &response) {
        if (request.has_header("Authorization")) {
            response.set_content("leaked", "text/plain");
            return;
        }
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"elsewhere\"");
    });
    other.start();
    const std::string away = QStringLiteral("http://localhost:%1/app.exe").arg(other.port()).toStdString();
    server.routes().Get("/app.exe", [away](const httplib::Request &request, httplib::Response &response) {
        if (request.get_header_value("Authorization") != kLogin) {
            response.status = 401;
            response.set_header("WWW-Authenticate", "Basic realm=\"updates\"");
            return;
        }
        response.set_redirect(away);
    });
    server.start();
    client.HTTPUsername = "shop";
    client.HTTPPassword = "secret";

    ASSERT_TRUE(probe.run(server.url("/app.exe")));
    EXPECT_EQ(probe.outcome, "error");
    EXPECT_EQ(probe.status, 401);
    // The other host's 401 is returned as an error without asking the user for a password, and
    // none of its requests carry an Authorization header.
    EXPECT_TRUE(probe.realms.isEmpty());
    ASSERT_GE(other.requestCount(), 1);
    for (const auto &request : other.requests())
        EXPECT_FALSE(request.has("Authorization"));
}

TEST_F(TransferTest, GoesThroughANamedProxyExceptForBypassedHosts)
{
    serveText(server.routes(), "/info.txt", "through");
    server.start();
    TestProxy proxy;
    client.Proxy = {HttpProxy::UseProxy, "127.0.0.1", proxy.port(), "localhost;"};
    ASSERT_TRUE(probe.run(server.url("/info.txt")));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(probe.result.body, "through");
    EXPECT_EQ(proxy.requests(), 1);

    client.Proxy.ProxyBypass = "127.0.0.1;";
    ASSERT_TRUE(probe.run(server.url("/info.txt")));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(proxy.requests(), 1);

    TestHttpServer secure(TEST_CERTIFICATE, TEST_KEY);
    serveText(secure.routes(), "/info.txt", "tunnelled");
    secure.start();
    client.CAFile = TEST_CERTIFICATE;
    client.Proxy.ProxyBypass = "";
    // An HTTPS request with no bypass is tunnelled through the proxy and counted as its second
    // request.
    ASSERT_TRUE(probe.run(secure.url("/info.txt")));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(probe.result.body, "tunnelled");
    EXPECT_EQ(proxy.requests(), 2);
}

TEST_F(TransferTest, AnswersAProxyThatAsksForAPassword)
{
    serveText(server.routes(), "/info.txt", "through");
    server.start();
    TestProxy proxy("shop:secret");
    client.Proxy = {HttpProxy::UseProxy, "127.0.0.1", proxy.port(), ""};
    ASSERT_TRUE(probe.run(server.url("/info.txt")));
    EXPECT_EQ(probe.outcome, "error");
    // Without the proxy password hook, the proxy's 407 ends the transfer as an error.
    EXPECT_EQ(probe.status, 407);

    int asked = 0;
    client.OnProxyAuthenticationRequest = [&](QString &user, QString &password, bool &tryAgain) {
        ++asked;
        user = "shop";
        password = "secret";
        tryAgain = true;
    };
    ASSERT_TRUE(probe.run(server.url("/info.txt")));
    EXPECT_EQ(probe.outcome, "done");
    // The hook is asked once, and the retry with its answer succeeds.
    EXPECT_EQ(asked, 1);
}

TEST_F(TransferTest, FollowsTheProxyEnvironmentOnlyWhenPreconfigured)
{
    serveText(server.routes(), "/info.txt", "through");
    server.start();
    TestProxy proxy;
    EnvironmentVariable http("http_proxy", "http://127.0.0.1:" + QByteArray::number(proxy.port()));
    // With the default proxy setting, the http_proxy variable is followed; the variable is unset
    // when the test ends.
    ASSERT_TRUE(probe.run(server.url("/info.txt")));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(proxy.requests(), 1);

    // Direct ignores the environment, so the proxy count stays at 1.
    client.Proxy.accessType = HttpProxy::Direct;
    ASSERT_TRUE(probe.run(server.url("/info.txt")));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(proxy.requests(), 1);
}

TEST_F(TransferTest, ReadsAFileAddressIntoMemoryOnly)
{
    QFile info(folder.filePath("update info.txt"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("#date=12/20/2011");
    info.close();
    // The space in the file name is percent-encoded while the slashes are kept.
    const QString address = "file://" + QString(QUrl::toPercentEncoding(info.fileName(), "/"));

    ASSERT_TRUE(probe.run(address));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(probe.result.body, "#date=12/20/2011");

    ASSERT_TRUE(probe.run("file://" + folder.filePath("missing.txt")));
    EXPECT_EQ(probe.outcome, "error");
    // A missing file is reported as status 404.
    EXPECT_EQ(probe.status, 404);

    ASSERT_TRUE(probe.run(address, folder.filePath("copy.txt")));
    // A file address cannot be downloaded to a target file, so the run ends with no connection.
    EXPECT_EQ(probe.outcome, "no connection");
}
