// What the fuzz targets share: the fuzzer's bytes as the inputs the program's
// parsers take, and a check that stops the run with a readable finding.
#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>

namespace Fuzzing {
// The bytes as UTF-8 text, as a file or a field would give them (bad sequences
// become replacement characters).
QString Text(const uint8_t *data, size_t size);

// Unless it holds, prints what went wrong and aborts, so libFuzzer keeps the input.
void Check(bool holds, const QString &finding);
} // namespace Fuzzing
