// How long an upgrade of a 100 MiB program and ten small files takes from a
// server on 127.0.0.1 to installed, each step timed apart: the download by
// the program's HTTP client (and by curl in the same run, to compare), the
// SHA-256 of the downloads, and the replacement program's install (its
// checks, links, renames and syncs) up to the start of the new program.
#include "tests/update/support/LoopbackServer.h"
#include "tests/update/support/TransferProbe.h"

#include "replacer/Manifest.h"
#include "replacer/ReplacerArguments.h"
#include "replacer/UpgradeFiles.h"
#include "update/FileDigest.h"
#include "update/ReplacementLaunch.h"
#include "update/TupCustomHTTP.h"
#include "update/UpgradeFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// 100 shifted left by 20 bits is 104,857,600 bytes.
constexpr qint64 kProgramSize = qint64(100) << 20;
constexpr int kSmallFiles = 10;
// The program's file name, used in the release, in the install folder and in the size checks.
const QString kProgram = QStringLiteral("tallywick");

// The release: a program that is a script (it ends at once when started)
// padded to 100 MiB, and ten small files of 4 to 40 KiB.
const std::map<QString, QByteArray> &release()
{
    // A function-local static built on first call, which is why prepare() calls it before timing.
    static const std::map<QString, QByteArray> files = [] {
        std::map<QString, QByteArray> made;
        QByteArray program = "#!/bin/sh\nexit 0\n";
        // The 17-byte script is padded with '#' to exactly kProgramSize; the shell exits before it
        // reaches the padding.
        program += QByteArray(kProgramSize - program.size(), '#');
        made[kProgram] = program;
        // File i is i × 4096 bytes of the letter 'a' + i, so notes-1.txt is 4096 bytes of 'b' and
        // notes-10.txt is 40,960 bytes of 'k'.
        for (int i = 1; i <= kSmallFiles; ++i)
            made[QStringLiteral("notes-%1.txt").arg(i)] = QByteArray(i * 4096, char('a' + i));
        return made;
    }();
    return files;
}

// 104,857,600 plus 4096 × (1 + … + 10) = 225,280 gives 105,082,880 bytes per round.
qint64 releaseBytes()
{
    qint64 total = 0;
    for (const auto &[name, bytes] : release())
        total += bytes.size();
    return total;
}

// Answers each request for a release file on its own connection.
LoopbackServer &server()
{
    // Each connection's request line is parsed as "GET /name ..."; the name runs from index 5 to
    // the first space after index 4, so "GET /notes-3.txt HTTP/1.1" yields notes-3.txt.
    static LoopbackServer instance([](LoopbackConnection &connection) {
        const QByteArray head = connection.readHead();
        const qsizetype end = head.indexOf(' ', 4);
        const auto file = release().find(QString::fromUtf8(head.mid(5, end - 5)));
        // Anything other than a GET for a known release file gets a 404 with an empty body, which
        // the download checks then report.
        if (!head.startsWith("GET /") || end < 0 || file == release().end()) {
            connection.send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        // The head gives the exact body length and closes the connection, so each file takes a
        // connection of its own.
        connection.send("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(file->second.size())
                        + "\r\nConnection: close\r\n\r\n");
        connection.send(file->second);
    });
    return instance;
}

QString address(const QString &name) { return QStringLiteral("http://127.0.0.1:%1/%2").arg(server().port()).arg(name); }

// Makes the release and starts the server before anything is timed.
void prepare()
{
    // Both are function-local statics made on first use; calling them here keeps building the
    // release and starting the server out of the timed loop.
    release();
    server();
}

// Mode is applied with chmod after the file is closed, 0644 unless given.
void writeFile(const QString &path, const QByteArray &bytes, mode_t mode = 0644)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

void DownloadRelease(benchmark::State &state)
{
    prepare();
    QTemporaryDir folder;
    TupCustomHTTP client;
    client.AllowPlainHttp = true;
    TransferProbe probe(client);
    for (auto _ : state) {
        for (const auto &[name, bytes] : release()) {
            // Files are fetched one at a time into ".uTMP" names, in the map's name order.
            const bool ended = probe.run(address(name), folder.filePath(name + ".uTMP"));
            state.PauseTiming();
            if (!ended || probe.outcome != "done" || QFile(probe.result.partFile).size() != bytes.size())
                state.SkipWithError("a file did not arrive whole");
            QFile::remove(probe.result.partFile);
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(state.iterations() * releaseBytes());
}

void DownloadReleaseWithCurl(benchmark::State &state)
{
    prepare();
    QTemporaryDir folder;
    // One curl process fetches every file, each given as a -o path followed by its address.
    QStringList arguments{"-s"};
    for (const auto &[name, bytes] : release())
        arguments << "-o" << folder.filePath(name) << address(name);
    for (auto _ : state) {
        const int exitCode = QProcess::execute("curl", arguments);
        state.PauseTiming();
        // Only the program's size is checked; the small files are deleted unchecked.
        if (exitCode != 0 || QFile(folder.filePath(kProgram)).size() != kProgramSize)
            state.SkipWithError("curl did not download the release whole");
        for (const auto &[name, bytes] : release())
            QFile::remove(folder.filePath(name));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * releaseBytes());
}

void HashRelease(benchmark::State &state)
{
    QTemporaryDir folder;
    for (const auto &[name, bytes] : release())
        writeFile(folder.filePath(name), bytes);
    FileDigest digest;
    for (auto _ : state) {
        for (const auto &[name, bytes] : release()) {
            bool done = false;
            // Start reports through the callback, so the loop waits for the done flag.
            digest.Start(folder.filePath(name), [&](const FileDigestResult &result) {
                done = true;
                if (!result.ok || result.size != bytes.size())
                    state.SkipWithError("a file could not be hashed");
            });
            // WaitForMoreEvents blocks until an event arrives instead of spinning.
            while (!done)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    state.SetBytesProcessed(state.iterations() * releaseBytes());
}

void InstallRelease(benchmark::State &state)
{
    // Each manifest entry holds a file's hex SHA-256, its size and its name, taken from the
    // release in memory.
    std::vector<ManifestEntry> entries;
    for (const auto &[name, bytes] : release())
        entries.push_back({QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(),
                           std::uint64_t(bytes.size()), name.toStdString()});
    const std::string manifest = Manifest::Write(entries);
    for (auto _ : state) {
        // Setup is paused out of the timing: a fresh folder with the old files (a program that
        // exits 1 and small files reading "old"), the downloads as 0600 ".uTMP" files, and the
        // manifest.
        state.PauseTiming();
        QTemporaryDir root;
        const QString folder = root.filePath("shop");
        QDir().mkpath(folder);
        for (const auto &[name, bytes] : release()) {
            writeFile(folder + '/' + name, name == kProgram ? QByteArray("#!/bin/sh\nexit 1\n") : QByteArray("old"),
                      name == kProgram ? 0755 : 0644);
            writeFile(folder + '/' + name + ".uTMP", bytes, 0600);
        }
        writeFile(folder + "/.tallywick-upgrade.manifest", QByteArray::fromStdString(manifest));
        ReplacementRequest request;
        request.program = QFile::encodeName(folder + '/' + kProgram).toStdString();
        request.restartParams = "/afterupgrade";
        request.manifest = QFile::encodeName(folder + "/.tallywick-upgrade.manifest").toStdString();
        request.workingFolder = QFile::encodeName(root.path()).toStdString();
        // The run lock is taken here and handed to the replacer launch.
        UpgradeFolder lock(folder);
        int error = 0;
        lock.TakeRunLock(error);
        state.ResumeTiming();

        // Only the launch and the wait for the replacer are timed; waitpid blocks until that
        // process ends.
        const pid_t replacer = ReplacementLaunch::StartDetached(
            ReplacerArguments::Vector(REPLACER_PATH, request), lock.runLock(), error);
        int status = -1;
        waitpid(replacer, &status, 0);

        // The check compares exit status and the installed program's size with timing paused.
        state.PauseTiming();
        // The new program ran (it exits 0; the old one would exit 1).
        if (replacer < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0
            || QFile(folder + '/' + kProgram).size() != kProgramSize)
            state.SkipWithError("the release was not installed");
        state.ResumeTiming();
    }
}

} // namespace

// Fixed iteration counts keep runs short; wall-clock time is reported because curl and the
// replacer run as separate processes.
BENCHMARK(DownloadRelease)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(DownloadReleaseWithCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(HashRelease)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// Three rounds, since each one rebuilds and reinstalls the full 100 MiB release.
BENCHMARK(InstallRelease)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
