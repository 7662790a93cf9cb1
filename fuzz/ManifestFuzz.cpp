// Manifests: any bytes are refused or read into entries that are safe to
// install, and a manifest read is exactly the text writing it gives back.
#include "fuzz/support/Fuzzing.h"

#include "replacer/Manifest.h"
#include "replacer/UpgradeFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto entries = Manifest::Read(text);
    if (!entries)
        return 0;
    Fuzzing::Check(!entries->empty() && entries->size() <= Manifest::kMaxEntries, "an empty or oversized manifest read");
    for (const ManifestEntry &entry : *entries) {
        const QString name = QString::fromStdString(entry.name);
        Fuzzing::Check(UpgradeFiles::IsSafeFileName(entry.name), "an unsafe name read: " + name);
        Fuzzing::Check(Manifest::IsSha256Hex(entry.sha256), "a bad digest read for " + name);
        Fuzzing::Check(entry.size <= std::uint64_t(INT64_MAX), "a size past 63 bits read for " + name);
    }
    Fuzzing::Check(Manifest::Write(*entries) == text, "a manifest that does not write back as read");
    return 0;
}
