// The text blocks' RTF: any bytes either read as a block or fail with "Failed to
// Load Stream", and a block that was read is written as RTF that reads back as
// the same block.
#include "fuzz/support/Fuzzing.h"
#include "gridsvc/print/RtfFormat.h"
#include "platform/AppError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RichText text;
    try {
        text = RtfFormat::Read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const AppError &error) {
        Fuzzing::Check(error.text() == RtfFormat::kLoadFailed, QStringLiteral("unexpected failure: ") + error.text());
        return 0;
    }
    try {
        const RichText again = RtfFormat::Read(RtfFormat::Write(text, 936));
        Fuzzing::Check(again.lines() == text.lines(), QStringLiteral("written text reads back differently"));
    } catch (const AppError &error) {
        Fuzzing::Check(false, QStringLiteral("written RTF does not read back: ") + error.text());
    }
    return 0;
}
