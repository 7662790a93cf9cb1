// The manifest: what an upgrade installs, written by the program once every
// download is checked and read by the replacement program. One line per
// file: its SHA-256 (64 lower-case hex digits), a blank, its size in bytes, a
// blank, and its name last, so that a name may hold blanks.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ManifestEntry {
    std::string sha256;
    std::uint64_t size = 0;
    std::string name; // a plain file name in the program's folder

    bool operator==(const ManifestEntry &) const = default;
};

namespace Manifest {

// Larger files are not manifests.
inline constexpr size_t kMaxBytes = 1 << 20;
inline constexpr size_t kMaxEntries = 1024;

std::string Write(const std::vector<ManifestEntry> &entries);

// The entries, in order; nothing when any line is not one (every line ends
// with a line feed), a name is unsafe or given twice, or there is no entry.
std::optional<std::vector<ManifestEntry>> Read(std::string_view text);

// Lower-case hex of 32 bytes.
bool IsSha256Hex(std::string_view digest);

} // namespace Manifest
