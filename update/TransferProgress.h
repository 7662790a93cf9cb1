// The figures a download shows while it runs: a pure function of the bytes
// received, the announced length and the time spent.
#pragma once
#include <QtGlobal>

#include <optional>

struct TransferProgress {
    qint64 bytesRead = 0;
    qint64 contentLength = -1; // -1 when the server announced none
    qint64 elapsedSeconds = 0;
    std::optional<qint64> estimatedTimeLeft; // seconds; none without a length or a rate yet
    int percentsDone = 0;                    // 0 to 100
    double transferRate = 0;                 // kilobytes (1024 bytes) per second
};

// part * 100 / whole rounded to the nearest integer (halves to even), within
// 0 to 100; 0 when whole is not positive.
int PercentOf(qint64 part, qint64 whole);

TransferProgress ComputeProgress(qint64 bytesRead, qint64 contentLength, qint64 elapsedMilliseconds);
