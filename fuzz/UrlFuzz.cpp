// Addresses: any text gives parts within their limits, or an invalid result.
#include "fuzz/support/Fuzzing.h"
#include "update/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = Fuzzing::Text(data, size);
    const UrlParts parts = CrackUrl(address);
    // Limits are checked only when the address was accepted.
    if (parts.valid) {
        Fuzzing::Check(parts.host.size() <= 256 && parts.path.size() <= 2048 && parts.extra.size() <= 2048,
                       "parts past their limits: " + address);
        Fuzzing::Check(parts.port >= 0 && parts.port <= 65535, "a port out of range: " + address);
        Fuzzing::Check(parts.scheme == u"file" || !parts.host.isEmpty(), "a network address without a host: " + address);
    }
    // A host name may only come from an address that CrackUrl accepts.
    Fuzzing::Check(UrlHostName(address).isEmpty() || parts.valid, "a host of an invalid address: " + address);
    (void)UrlFileNameBytes(address);
    return 0;
}
