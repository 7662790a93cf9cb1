// The files an upgrade leaves in the program's folder, and the rules that the
// program and the replacement program both apply to them.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace UpgradeFiles {

// A download checked and waiting to be installed: "<name>.uTMP".
inline constexpr std::string_view kDownloadSuffix = ".uTMP";
// The file an install replaced, kept until the upgraded program has started: "<name>.uOLD".
inline constexpr std::string_view kOldSuffix = ".uOLD";
// Held (flock) by whoever runs an upgrade, from its first download to the restart.
inline constexpr std::string_view kLockName = ".tallywick-upgrade.lock";
// What the replacement program installs: one line per file.
inline constexpr std::string_view kManifestName = ".tallywick-upgrade.manifest";
// The replacement program's file, in a fresh folder "tallywick-replacer.XXXXXX"
// (".tallywick-replacer.XXXXXX" when it has to live in the program's folder).
inline constexpr std::string_view kReplacerName = "tallywick-replacer";
inline constexpr std::string_view kReplacerFolderPrefix = "tallywick-replacer.";

// A plain file name of 1 to 200 bytes of valid UTF-8: no "/", "\", control
// bytes, and neither "." nor "..".
bool IsSafeFileName(std::string_view name);

// "<name>.uTMP" and the part files it is received into ("<name>.uTMP.<tag>.part").
bool IsDownloadLeftover(std::string_view name);

// A folder made for a replacement program: the prefix, hidden or not, and six more bytes.
bool IsReplacerFolderName(std::string_view name);

// The mode an installed file gets: the mode of the file it replaces; the
// program is always executable (0755 when it would not be); a new file 0644.
mode_t InstallMode(bool isProgram, std::optional<mode_t> replaced);

// The folder part of an absolute path, without its trailing "/" ("/" stays "/").
std::string FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);

} // namespace UpgradeFiles
