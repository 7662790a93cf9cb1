#include "Fuzzing.h"

#include <cstdio>
#include <cstdlib>

namespace Fuzzing {

QString Text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

void Check(bool holds, const QString &finding)
{
    if (holds)
        return;
    std::fprintf(stderr, "FINDING: %s\n", finding.toUtf8().constData());
    std::abort();
}

} // namespace Fuzzing
