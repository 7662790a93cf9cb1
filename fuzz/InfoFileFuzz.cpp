// Update information files: any bytes give a decision, and an announcement is
// only ever one that can be installed safely.
#include "fuzz/support/Fuzzing.h"
#include "update/DownloadTarget.h"
#include "update/InfoFile.h"
#include "update/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const VersionControl control : {VersionControl::ByDate, VersionControl::ByNumber}) {
        InfoFileContext context;
        context.versionControl = control;
        context.versionDate = QStringLiteral("12/19/2011");
        context.versionNumber = QStringLiteral("3.3.2");
        context.today = QDate(2026, 12, 12);
        const auto announcement = ParseInfoFile(bytes, context);
        if (!announcement)
            continue;
        Fuzzing::Check(!announcement->files.isEmpty() && announcement->files.size() <= 64,
                       QStringLiteral("%1 files announced").arg(announcement->files.size()));
        // A web page announcement opens its first address and nothing else.
        const bool page = announcement->method == UpgradeMethod::OpenPage;
        for (const QString &address : page ? announcement->files.mid(0, 1) : announcement->files) {
            const UrlParts parts = CrackUrl(address);
            Fuzzing::Check(parts.valid && parts.scheme == u"https", "an address that is not https: " + address);
            if (!page)
                Fuzzing::Check(DownloadTarget::IsSafeName(UrlFileNameBytes(address)), "an unsafe file name: " + address);
        }
    }
    (void)DecodeInfoMessage(bytes);
    return 0;
}
