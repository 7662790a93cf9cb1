/*
 * Name checks, mode choice and path splitting shared by the program and the replacement program;
 * none of them touches the disk, and only IsSafeFileName leans on a library, Qt's UTF-8 check.
 */
#include "replacer/UpgradeFiles.h"

#include <QByteArrayView>

#include <sys/stat.h>

namespace UpgradeFiles {
namespace {

constexpr size_t kNameLimit = 200;
constexpr size_t kFolderTagLength = 6;

} // namespace

bool IsSafeFileName(std::string_view name)
{
    if (name.empty() || name.size() > kNameLimit || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\')
            return false;
    }
    return QByteArrayView(name.data(), qsizetype(name.size())).isValidUtf8();
}

bool IsDownloadLeftover(std::string_view name)
{
    // A bare ".uTMP" is not a leftover: some name must come before the suffix.
    if (name.size() > kDownloadSuffix.size() && name.ends_with(kDownloadSuffix))
        return true;
    const size_t at = name.find(std::string(kDownloadSuffix) + '.');
    // "a.uTMP.x1.part" matches, but ".uTMP.x.part" does not, because the suffix must not start the
    // name (at > 0).
    return at != std::string_view::npos && at > 0 && name.ends_with(".part");
}

bool IsReplacerFolderName(std::string_view name)
{
    if (name.starts_with('.'))
        name.remove_prefix(1);
    // Only the prefix and the length are checked: "tallywick-replacer.ab12cd" and its hidden form
    // both have 19 + 6 = 25 bytes after any leading dot.
    return name.size() == kReplacerFolderPrefix.size() + kFolderTagLength && name.starts_with(kReplacerFolderPrefix);
}

mode_t InstallMode(bool isProgram, std::optional<mode_t> replaced)
{
    // A replaced program without the owner-execute bit falls back to 0755: 0640 gives 0755, while
    // 0750 stays 0750; the 0777 mask drops setuid and similar bits.
    if (isProgram)
        return replaced && (*replaced & S_IXUSR) ? (*replaced & 0777) : 0755;
    return replaced ? (*replaced & 0777) : 0644;
}

std::string FolderOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    // A name without any slash lies in the current folder.
    if (slash == std::string_view::npos)
        return ".";
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string_view FileNameOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace UpgradeFiles
