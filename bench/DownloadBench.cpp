// How fast a release downloads: 256 MiB from a server on 127.0.0.1 into a
// file, by the program's HTTP client and by "curl -s -o", in the same run so
// that the two figures can be compared.
#include "tests/update/support/RawHttpServer.h"
#include "tests/update/support/TransferProbe.h"
#include "update/TupCustomHTTP.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 256 shifted left by 20 bits is 256 × 1,048,576 = 268,435,456 bytes, used both for the served
// body and for the size each check expects.
constexpr qint64 kSize = qint64(256) << 20;

// The function-local static builds the reply (head plus 256 MiB of 'r') once per process, and both
// benchmarks call this before their timed loops, so building it is never timed.
RawHttpServer &server()
{
    static RawHttpServer instance("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kSize) + "\r\n\r\n"
                                  + QByteArray(kSize, 'r'));
    return instance;
}

void DownloadWithTupCustomHTTP(benchmark::State &state)
{
    const QString address = server().url("/tallywick");
    QTemporaryDir folder;
    TupCustomHTTP client;
    client.AllowPlainHttp = true;
    TransferProbe probe(client);
    for (auto _ : state) {
        const bool ended = probe.run(address, folder.filePath("tallywick"));
        // Checking and deleting the file are paused out of the timing; removing the part file
        // means every round writes a new file from empty.
        state.PauseTiming();
        if (!ended || probe.outcome != "done" || QFile(probe.result.partFile).size() != kSize)
            state.SkipWithError("the download did not arrive whole");
        QFile::remove(probe.result.partFile);
        state.ResumeTiming();
    }
    // Lets the library report throughput, e.g. 5 iterations × 268,435,456 bytes over the measured
    // time.
    state.SetBytesProcessed(state.iterations() * kSize);
}

void DownloadWithCurl(benchmark::State &state)
{
    const QString address = server().url("/tallywick");
    QTemporaryDir folder;
    const QString file = folder.filePath("tallywick");
    for (auto _ : state) {
        // QProcess::execute blocks until curl exits, so each round's time includes starting the
        // curl process.
        const int exitCode = QProcess::execute("curl", {"-s", "-o", file, address});
        state.PauseTiming();
        if (exitCode != 0 || QFile(file).size() != kSize)
            state.SkipWithError("curl did not download the file whole");
        QFile::remove(file);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

} // namespace

BENCHMARK(DownloadWithTupCustomHTTP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(DownloadWithCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
