// Starting, aborting and destroying transfers at awkward moments.
#include "tests/support/QtPrinters.h"
#include "tests/update/support/RawHttpServer.h"
#include "tests/update/support/SlowResolver.h"
#include "tests/update/support/TransferProbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A complete reply with a two-byte body, for transfers that should simply succeed.
const QByteArray kSmall = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
// 200 KB in two parts a quarter of a second apart, so a progress hook runs
// while the body is still on its way.
const std::vector<RawHttpServer::Step> kSlowBody{
    RawHttpServer::send("HTTP/1.1 200 OK\r\nContent-Length: 204800\r\n\r\n" + QByteArray(1024, 'a')),
    RawHttpServer::pause(250), RawHttpServer::send(QByteArray(203776, 'b'))};

// Lists the files in the folder, to see whether a partial download was left behind.
QStringList filesIn(const QTemporaryDir &folder) { return QDir(folder.path()).entryList(QDir::Files); }

} // namespace

// A held request keeps the client busy, so a second StartTransfer() returns false. AbortTransfer()
// clears busy at once, and the aborted transfer reports no outcome.
TEST(TransferLifecycle, StartsNothingWhileATransferRuns)
{
    RawHttpServer stalled({RawHttpServer::hold()});
    TupCustomHTTP client;
    client.AllowPlainHttp = true;
    TransferProbe probe(client);
    ASSERT_TRUE(client.StartTransfer(stalled.url(), QString(), false));
    EXPECT_TRUE(client.busy());
    EXPECT_FALSE(client.StartTransfer(stalled.url(), QString(), false));
    client.AbortTransfer();
    EXPECT_FALSE(client.busy());
    TransferProbe::idle(200);
    EXPECT_EQ(probe.outcomes, 0);
}

TEST(TransferLifecycle, AnAbortInsideAHookEndsTheTransferThere)
{
    QTemporaryDir folder;
    RawHttpServer slow(kSlowBody);
    RawHttpServer quick(kSmall);
    TupCustomHTTP client;
    client.AllowPlainHttp = true;
    TransferProbe probe(client);
    int progressCalls = 0;
    // Aborting inside the progress hook must remove the partial file before the hook returns and
    // stop further progress calls. After no outcome in 1500 ms, the same client completes a new
    // transfer.
    probe.onProgress = [&] {
        ++progressCalls;
        client.AbortTransfer();
        EXPECT_TRUE(filesIn(folder).isEmpty());
    };
    ASSERT_TRUE(client.StartTransfer(slow.url(), folder.filePath("app.exe"), true));
    EXPECT_FALSE(probe.waitForOutcome(1500));
    EXPECT_EQ(progressCalls, 1);
    EXPECT_TRUE(filesIn(folder).isEmpty());

    probe.onProgress = nullptr;
    ASSERT_TRUE(probe.run(quick.url(), folder.filePath("app.exe")));
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(probe.outcomes, 1);
}

TEST(TransferLifecycle, AbortingOrDestroyingDuringAStallIsPrompt)
{
    QTemporaryDir folder;
    RawHttpServer stalled({RawHttpServer::send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nHello"),
                           RawHttpServer::hold()});
    // Runs once aborting and then destroying, and once only destroying. While the server holds
    // after 5 of 100 bytes, one partial file exists. Either way it is gone afterwards, destruction
    // takes under a second and no outcome is reported.
    for (const bool destroyOnly : {false, true}) {
        auto client = std::make_unique<TupCustomHTTP>();
        client->AllowPlainHttp = true;
        TransferProbe probe(*client);
        bool headersIn = false;
        client->OnTransferHeaders = [&](const TransferHeaders &, bool &) { headersIn = true; };
        ASSERT_TRUE(client->StartTransfer(stalled.url(), folder.filePath("app.exe"), true));
        // Waits until the headers hook has run, so the transfer has reached its stalled body.
        while (!headersIn)
            TransferProbe::idle(20);
        TransferProbe::idle(200);
        EXPECT_EQ(filesIn(folder).size(), 1);

        QElapsedTimer timer;
        timer.start();
        if (!destroyOnly) {
            client->AbortTransfer();
            EXPECT_TRUE(filesIn(folder).isEmpty());
        }
        client.reset();
        EXPECT_LT(timer.elapsed(), 1000);
        EXPECT_TRUE(filesIn(folder).isEmpty());
        TransferProbe::idle(100);
        EXPECT_EQ(probe.outcomes, 0);
    }
}

TEST(TransferLifecycle, TheDoneHookCanStartTheNextTransfer)
{
    RawHttpServer server(kSmall);
    TupCustomHTTP client;
    client.AllowPlainHttp = true;
    TransferProbe probe(client);
    // The done hook sees the client no longer busy and may start the next transfer from inside the
    // hook. Stopping after three outcomes gives three requests to the server.
    probe.onDone = [&] {
        EXPECT_FALSE(client.busy());
        if (probe.outcomes < 3) {
            EXPECT_TRUE(client.StartTransfer(server.url(), QString(), true));
        }
    };
    ASSERT_TRUE(probe.run(server.url()));
    ASSERT_TRUE(probe.waitForOutcome());
    ASSERT_TRUE(probe.waitForOutcome());
    TransferProbe::idle(100);
    EXPECT_EQ(probe.outcomes, 3);
    EXPECT_EQ(probe.outcome, "done");
    EXPECT_EQ(server.requests(), 3);
}

TEST(TransferLifecycle, AnAbortDoesNotWaitForAHostNameLookUp)
{
    auto client = std::make_unique<TupCustomHTTP>();
    TransferProbe probe(*client);
    // SlowResolver holds the look-up of its host, as Held() confirms, so the abort and the
    // destruction must return within a second without waiting for it. Release() afterwards lets
    // the held look-up finish.
    ASSERT_TRUE(client->StartTransfer(QStringLiteral("https://%1/info.txt").arg(SlowResolver::kHost), QString(), false));
    TransferProbe::idle(300);
    ASSERT_EQ(SlowResolver::Held(), 1);
    QElapsedTimer timer;
    timer.start();
    client->AbortTransfer();
    client.reset();
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(probe.outcomes, 0);
    SlowResolver::Release();
    // The look-up thread libcurl left behind ends now.
    TransferProbe::idle(100);
}
