/*
 * ComputeProgress derives every figure from its three inputs. It first clamps a negative byte
 * count or time to 0 and any negative length to -1. Percent and time left both use
 * roundedQuotient, which works in 128-bit integers so the products cannot overflow, and which
 * saturates at the qint64 maximum.
 */
#include "update/TransferProgress.h"

#include <algorithm>
#include <limits>

namespace {

// numerator / denominator rounded to the nearest integer, halves to even;
// both positive.
qint64 roundedQuotient(__int128 numerator, __int128 denominator)
{
    __int128 quotient = numerator / denominator;
    const __int128 twiceRemainder = (numerator % denominator) * 2;
    // Halves go to the even neighbour. 300 / 8 is 37 remainder 4; twice 4 equals 8 and 37 is odd,
    // so the result is 38. 100 / 200 gives 0 with a half and stays 0.
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        ++quotient;
    return qint64(std::min<__int128>(quotient, std::numeric_limits<qint64>::max()));
}

} // namespace

int PercentOf(qint64 part, qint64 whole)
{
    if (whole <= 0 || part <= 0)
        return 0;
    // More bytes than announced still reads as 100, never more.
    if (part >= whole)
        return 100;
    return int(roundedQuotient(__int128(part) * 100, whole));
}

TransferProgress ComputeProgress(qint64 bytesRead, qint64 contentLength, qint64 elapsedMilliseconds)
{
    TransferProgress progress;
    progress.bytesRead = std::max<qint64>(bytesRead, 0);
    progress.contentLength = contentLength < 0 ? -1 : contentLength;
    const qint64 elapsed = std::max<qint64>(elapsedMilliseconds, 0);
    progress.elapsedSeconds = elapsed / 1000;
    progress.percentsDone = PercentOf(progress.bytesRead, progress.contentLength);
    const double kilobytes = double(progress.bytesRead) / 1024.0;
    // In the first moments the figure is what arrived so far, not a rate over no time.
    progress.transferRate = elapsed < 1000 ? kilobytes : kilobytes * 1000.0 / double(elapsed);
    if (progress.contentLength >= 0 && progress.bytesRead > 0 && elapsed > 0) {
        const qint64 remaining = std::max<qint64>(progress.contentLength - progress.bytesRead, 0);
        // Time left scales the elapsed time by remaining over received bytes. 250 of 1000 bytes in
        // 2000 ms gives 750 * 2000 / (250 * 1000) = 6 seconds.
        progress.estimatedTimeLeft = remaining == 0
            ? 0
            : roundedQuotient(__int128(remaining) * elapsed, __int128(progress.bytesRead) * 1000);
    }
    return progress;
}
