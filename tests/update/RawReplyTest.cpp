// Replies byte by byte, each ending in exactly one outcome: a body counts as
// done only when its end is proven.
#include "tests/support/QtPrinters.h"
#include "tests/update/support/RawHttpServer.h"
#include "tests/update/support/TransferProbe.h"

#include <gtest/gtest.h>

namespace {

using Step = RawHttpServer::Step;

// Status line shared by most replies; each case appends its own headers and body.
const QByteArray kOk = "HTTP/1.1 200 OK\r\n";

// One scripted reply. name labels failures, reply is the sequence of steps the server plays,
// outcome is the single expected result and body is the expected data.
struct RawCase {
    const char *name;
    std::vector<Step> reply;
    const char *outcome;
    QByteArray body;
};

// Sixteen 64 KiB chunks plus one final one-byte chunk give 1048577 bytes. That is one byte past
// the size the Content-Length case refuses, but here the size is never announced and is only known
// as the chunks arrive.
QByteArray chunkedMegabytePlusOne()
{
    QByteArray chunks;
    const QByteArray piece(64 * 1024, 'x');
    for (int i = 0; i < 16; ++i)
        chunks += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    return chunks + "1\r\nx\r\n0\r\n\r\n";
}

} // namespace

TEST(RawReplies, EndInExactlyOneOutcome)
{
    // A body longer than its Content-Length is cut to that length and still counts as done. A
    // reply with two lengths is refused, and an interim 100 reply is skipped before the real one.
    const RawCase cases[] = {
        {"exact length", {RawHttpServer::send(kOk + "Content-Length: 5\r\n\r\nHello")}, "done", "Hello"},
        {"empty body", {RawHttpServer::send(kOk + "Content-Length: 0\r\n\r\n")}, "done", ""},
        {"one byte short", {RawHttpServer::send(kOk + "Content-Length: 6\r\n\r\nHello")}, "incomplete", "Hello"},
        {"longer than its length", {RawHttpServer::send(kOk + "Content-Length: 5\r\n\r\nHelloWorld")}, "done", "Hello"},
        {"ended by closing", {RawHttpServer::send(kOk + "Connection: close\r\n\r\nHello")}, "incomplete", "Hello"},
        {"chunked", {RawHttpServer::send(kOk + "Transfer-Encoding: chunked\r\n\r\n5\r\nHello\r\n0\r\n\r\n")}, "done", "Hello"},
        {"broken chunk", {RawHttpServer::send(kOk + "Transfer-Encoding: chunked\r\n\r\n5\r\nHello\r\nZZ\r\n")}, "incomplete", "Hello"},
        {"chunks cut off", {RawHttpServer::send(kOk + "Transfer-Encoding: chunked\r\n\r\n5\r\nHello\r\n")}, "incomplete", "Hello"},
        {"two lengths", {RawHttpServer::send(kOk + "Content-Length: 5\r\nContent-Length: 7\r\n\r\nHelloHi")}, "incomplete", ""},
        {"overflowing length", {RawHttpServer::send(kOk + "Content-Length: 99999999999999999999\r\n\r\nHello")}, "incomplete", ""},
        {"longer than an information file may be", {RawHttpServer::send(kOk + "Content-Length: 1048577\r\n\r\n")}, "incomplete", ""},
        {"growing past the limit as it arrives", {RawHttpServer::send(kOk + "Transfer-Encoding: chunked\r\n\r\n" + chunkedMegabytePlusOne())}, "incomplete", ""},
        {"interim reply first", {RawHttpServer::send("HTTP/1.1 100 Continue\r\n\r\n" + kOk + "Content-Length: 2\r\n\r\nok")}, "done", "ok"},
        {"garbage status", {RawHttpServer::send("HELLO WORLD\r\n\r\n")}, "no connection", ""},
        {"nothing at all", {}, "no connection", ""},
    };
    // Every case gets a fresh server and client, so no connection or state carries over from the
    // previous case.
    for (const RawCase &c : cases) {
        RawHttpServer server(c.reply);
        TupCustomHTTP client;
        client.AllowPlainHttp = true;
        TransferProbe probe(client);
        ASSERT_TRUE(probe.run(server.url())) << c.name;
        // Waits briefly after the first outcome so that any late second outcome would be counted
        // by outcomes.
        TransferProbe::idle(50);
        EXPECT_EQ(probe.outcome, c.outcome) << c.name;
        EXPECT_EQ(probe.outcomes, 1) << c.name;
        // A failed transfer's partial body is checked only when the case names one; otherwise
        // whatever arrived is ignored.
        if (probe.outcome == "done" || !c.body.isEmpty()) {
            EXPECT_EQ(probe.result.body, c.body) << c.name;
        }
    }
}

TEST(RawReplies, AnErrorStatusBringsItsBody)
{
    // A 404 status is an error, yet the body sent with it is still delivered in errorBody.
    RawHttpServer server(QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here."));
    TupCustomHTTP client;
    client.AllowPlainHttp = true;
    TransferProbe probe(client);
    ASSERT_TRUE(probe.run(server.url()));
    EXPECT_EQ(probe.outcome, "error");
    EXPECT_EQ(probe.status, 404);
    EXPECT_EQ(probe.errorBody, "not here.");

    // An error page is kept only up to 64 KiB, however long it is.
    RawHttpServer longPage("HTTP/1.1 500 Oops\r\nContent-Length: 102400\r\n\r\n" + QByteArray(100 * 1024, 'e'));
    // Reuses the same probe; each run resets its outcome and error body.
    ASSERT_TRUE(probe.run(longPage.url()));
    EXPECT_EQ(probe.outcome, "error");
    EXPECT_EQ(probe.status, 500);
    // The page is 100 KiB long, but what is kept must not exceed 64 KiB.
    EXPECT_LE(probe.errorBody.size(), 64 * 1024);
}

TEST(RawReplies, AServerThatStallsIsGivenUp)
{
    // Never sends anything, so no headers ever arrive.
    RawHttpServer beforeHeaders({RawHttpServer::hold()});
    // Sends headers and 5 of the 100 announced bytes, then stops sending.
    RawHttpServer midBody({RawHttpServer::send(kOk + "Content-Length: 100\r\n\r\nHello"), RawHttpServer::hold()});
    const struct {
        RawHttpServer &server;
        const char *outcome;
    } cases[] = {{beforeHeaders, "no connection"}, {midBody, "incomplete"}};
    for (const auto &c : cases) {
        TupCustomHTTP client;
        client.AllowPlainHttp = true;
        // One second without data counts as a stall, which keeps the test short.
        client.Timeouts.stallSeconds = 1;
        TransferProbe probe(client);
        ASSERT_TRUE(probe.run(c.server.url()));
        // A stall before the headers means no connection; a stall partway through the body means
        // incomplete.
        EXPECT_EQ(probe.outcome, c.outcome);
    }
}

TEST(RawReplies, AProgressHookSeesTheLastBytes)
{
    // 300 KiB, which is the 307200 announced in the header below.
    const QByteArray body(300 * 1024, 'p');
    // 1000 bytes, a 250 ms pause, then the rest. Progress is reported at least twice but no more
    // than six times, so reports are throttled, yet the final one must still show every byte and
    // 100 percent.
    RawHttpServer server({RawHttpServer::send(kOk + "Content-Length: 307200\r\n\r\n" + body.left(1000)),
                          RawHttpServer::pause(250), RawHttpServer::send(body.mid(1000))});
    TupCustomHTTP client;
    client.AllowPlainHttp = true;
    TransferProbe probe(client);
    ASSERT_TRUE(probe.run(server.url()));
    EXPECT_EQ(probe.outcome, "done");
    ASSERT_GE(probe.progress.size(), 2u);
    EXPECT_LE(probe.progress.size(), 6u);
    EXPECT_EQ(probe.progress.back().bytesRead, body.size());
    EXPECT_EQ(probe.progress.back().percentsDone, 100);
    EXPECT_EQ(probe.progress.back().contentLength, body.size());
}
