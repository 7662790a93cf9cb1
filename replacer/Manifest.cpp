/*
 * Reads and writes the upgrade manifest, one line per file. Each line is a 64-character lower-case
 * hex SHA-256, a space, a decimal byte count, a space, and the file name up to the newline. Read
 * accepts the whole text or nothing. It is rejected by any malformed line, a duplicate name, too
 * many lines or bytes, or a missing final newline.
 */
#include "replacer/Manifest.h"

#include "replacer/UpgradeFiles.h"

#include <charconv>
#include <set>

namespace Manifest {
namespace {

constexpr size_t kDigestLength = 64;

std::optional<ManifestEntry> readLine(std::string_view line)
{
    // The second space is sought past the digest's slot, so names may contain spaces. For example,
    // "<64 hex> 12 my file" gives size 12 and name "my file".
    const size_t sizeEnd = line.find(' ', kDigestLength + 1);
    if (line.size() < kDigestLength + 1 || line[kDigestLength] != ' ' || sizeEnd == std::string_view::npos)
        return std::nullopt;
    ManifestEntry entry;
    entry.sha256 = line.substr(0, kDigestLength);
    const std::string_view size = line.substr(kDigestLength + 1, sizeEnd - kDigestLength - 1);
    entry.name = line.substr(sizeEnd + 1);
    // Digits only, no sign and no leading zero, within a file's 63 bits.
    if (size.empty() || (size.size() > 1 && size[0] == '0') || size.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), entry.size);
    if (error != std::errc() || end != size.data() + size.size() || entry.size > std::uint64_t(INT64_MAX))
        return std::nullopt;
    if (!IsSha256Hex(entry.sha256) || !UpgradeFiles::IsSafeFileName(entry.name))
        return std::nullopt;
    return entry;
}

} // namespace

bool IsSha256Hex(std::string_view digest)
{
    return digest.size() == kDigestLength && digest.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string Write(const std::vector<ManifestEntry> &entries)
{
    std::string text;
    for (const ManifestEntry &entry : entries)
        text += entry.sha256 + ' ' + std::to_string(entry.size) + ' ' + entry.name + '\n';
    return text;
}

std::optional<std::vector<ManifestEntry>> Read(std::string_view text)
{
    if (text.empty() || text.size() > kMaxBytes || !text.ends_with('\n'))
        return std::nullopt;
    std::vector<ManifestEntry> entries;
    // insert reports false as its second member for a name already seen, which rejects the text.
    std::set<std::string, std::less<>> names;
    for (size_t start = 0; start < text.size();) {
        // The final newline checked above means find never returns npos here.
        const size_t end = text.find('\n', start);
        auto entry = readLine(text.substr(start, end - start));
        if (!entry || entries.size() == kMaxEntries || !names.insert(entry->name).second)
            return std::nullopt;
        entries.push_back(std::move(*entry));
        start = end + 1;
    }
    return entries;
}

} // namespace Manifest
