// HTTP dates: any text gives an instant or nothing, and an instant written in
// the preferred form reads back as itself.
#include "fuzz/support/Fuzzing.h"
#include "update/HttpDate.h"

#include <QDateTime>
#include <QLocale>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto instant = ParseHttpDate(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!instant)
        return 0;
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(*instant, Qt::UTC);
    // Years below 100 are read as two-digit years, so only later ones round-trip.
    if (moment.date().year() < 100)
        return 0;
    const QString written = QLocale::c().toString(moment, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    Fuzzing::Check(ParseHttpDate(written.toLatin1()) == instant,
                   QStringLiteral("%1 is written as \"%2\", which reads back otherwise").arg(*instant).arg(written));
    return 0;
}
