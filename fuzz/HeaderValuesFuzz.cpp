// Reply heads: any lines give a status or none, one trustworthy length or
// none, and the values the client reads from them.
#include "fuzz/support/Fuzzing.h"
#include "update/ResponseHead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ResponseHead head;
    for (const QByteArray &line : bytes.split('\n'))
        head.addLine(line + '\n');
    Fuzzing::Check(head.status() == -1 || (head.status() >= 100 && head.status() <= 599),
                   QStringLiteral("status %1").arg(head.status()));
    const ContentLength length = head.contentLength();
    Fuzzing::Check(length.kind != ContentLength::Known || length.value >= 0, "a negative length");
    Fuzzing::Check(head.raw().size() <= ResponseHead::kMaxBytes + 2 * bytes.count('\n') + 2, "a head past its limit");
    (void)head.chunked();
    (void)RealmOf(head.value("www-authenticate"));
    (void)ParseStatusLine(bytes);
    return 0;
}
