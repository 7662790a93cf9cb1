// Numbers as text: every finite number the program writes in the general format
// reads back, and for normal numbers reading it back and writing it again gives
// the same text; whatever text reads as a number is written as text that reads
// back too.
#include "fuzz/support/Fuzzing.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
void checkReadsBack(double value, int precision)
{
    const QString text = NumberText::FromDouble(value, precision);
    const auto back = NumberText::ToDouble(text);
    const QString finding = QStringLiteral("%1 (%2 digits) is written as \"%3\"")
                                .arg(value, 0, 'g', 17).arg(precision).arg(text);
    Fuzzing::Check(back.has_value(), finding + QStringLiteral(", which does not read back"));
    // Below the smallest normal double the text can hold more digits than the number.
    if (!std::isnormal(*back))
        return;
    Fuzzing::Check(NumberText::FromDouble(*back, precision) == text,
                   finding + QStringLiteral(", which reads back as %1").arg(*back, 0, 'g', 17));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto value = NumberText::ToDouble(Fuzzing::Text(data, size)))
        checkReadsBack(*value, 15);

    // The first eight bytes as a double, the ninth as the number of digits (1 to 17).
    double value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));
    const int precision = size > sizeof value ? 1 + data[sizeof value] % 17 : 15;
    if (std::isfinite(value))
        checkReadsBack(value, precision);
    return 0;
}
