/*
 * Reads the update information file and decides whether it announces a release this installation
 * should take. ParseInfoFile wraps the bytes in InfoFileText, which looks up keys in a lower-cased
 * copy and cuts values from the original at the same offsets. It then collects the download
 * addresses, checks that the release is newer, and limits the address lengths. Next it picks the
 * upgrade method and checks schemes, file names and SHA-256 digests before filling in the release
 * and the message.
 */
#include "update/InfoFile.h"

#include "update/DownloadTarget.h"
#include "update/Url.h"
#include "update/VersionCompare.h"

#include <QStringDecoder>

namespace {

// files(kMaxFiles) stops after 65 entries, so holding 65 is how "too many" shows.
constexpr int kMaxFiles = 64;
// The limit is on the address's UTF-8 bytes.
constexpr qsizetype kMaxAddress = 8 * 1024;
// A SHA-256 digest as hex characters.
constexpr qsizetype kDigestLength = 64;

bool isNewer(const InfoFileText &info, const InfoFileContext &context)
{
    // The file counts as newer only when CompareVersions returns a positive value for its version
    // against the running one.
    if (context.versionControl == VersionControl::ByNumber)
        return CompareVersions(info.value("version"), context.versionNumber.toUtf8()) > 0;
    // A file whose date cannot be read announces nothing: broken files must
    // not ask every installation to upgrade.
    const auto announced = ParseVersionDate(info.value("date"));
    // An unreadable running date falls back to today, so only a file dated after today is then
    // taken as newer.
    const QDate running = ParseVersionDate(context.versionDate.toUtf8()).value_or(context.today);
    return announced && running < *announced;
}

// Only the first character counts. A missing or unknown method means SelfUpgrade.
UpgradeMethod methodOf(const InfoFileText &info)
{
    const QByteArray method = info.value("method");
    if (method.startsWith('1'))
        return UpgradeMethod::ExternalSetup;
    if (method.startsWith('2'))
        return UpgradeMethod::OpenPage;
    return UpgradeMethod::SelfUpgrade;
}

bool isAllowedScheme(const QString &address, bool allowPlainHttp)
{
    const UrlParts parts = CrackUrl(address);
    return parts.valid && (parts.scheme == u"https" || (allowPlainHttp && parts.scheme == u"http"));
}

// "digest  name" lines as sha256sum writes them ("digest *name" for binary
// mode). False for any line that is not one, or a name given twice.
bool readDigests(const QByteArray &block, QHash<QString, QByteArray> &digests)
{
    for (QByteArray line : block.split('\n')) {
        // The chop makes CRLF files readable; blank lines are skipped.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // Layout: 64 hex digits, a blank, then a blank or '*', then at least one name byte, so the
        // line needs 67 bytes or more.
        if (line.size() < kDigestLength + 3 || line[kDigestLength] != ' '
            || (line[kDigestLength + 1] != ' ' && line[kDigestLength + 1] != '*'))
            return false;
        // Upper-case hex is accepted and stored in lower case.
        const QByteArray digest = line.left(kDigestLength).toLower();
        for (const char c : digest) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return false;
        }
        const QByteArray name = line.mid(kDigestLength + 2);
        // A name given twice rejects the whole block rather than keeping one entry.
        if (!DownloadTarget::IsSafeName(name) || digests.contains(QString::fromUtf8(name)))
            return false;
        digests.insert(QString::fromUtf8(name), digest);
    }
    return true;
}

// The downloads must each have a plain name that does not replace the open
// database, and a digest when the file lists digests.
bool downloadsAreSafe(const InfoFileText &info, const InfoFileContext &context, UpdateAnnouncement &announcement)
{
    // An external setup is a single program, so it must be exactly one file.
    if (announcement.method == UpgradeMethod::ExternalSetup && announcement.files.size() != 1)
        return false;
    // When the block is present, every download needs an entry. Entries for files not downloaded
    // are not checked against the list.
    const std::optional<QByteArray> digestBlock = info.find("sha256", true);
    if (digestBlock && !readDigests(*digestBlock, announcement.sha256))
        return false;
    for (const QString &address : std::as_const(announcement.files)) {
        const QByteArray name = UrlFileNameBytes(address);
        if (!isAllowedScheme(address, context.allowPlainHttp) || !DownloadTarget::IsSafeName(name))
            return false;
        const QString fileName = QString::fromUtf8(name);
        if (DownloadTarget::WouldReplaceDatabase(fileName, context.programFolder, context.databasePath))
            return false;
        if (digestBlock && !announcement.sha256.contains(fileName))
            return false;
    }
    return true;
}

} // namespace

// toLower works byte by byte, so m_folded has m_text's length and an offset found in one is valid
// in the other.
InfoFileText::InfoFileText(QByteArray bytes) : m_text(std::move(bytes)), m_folded(m_text.toLower()) {}

std::optional<QByteArray> InfoFileText::find(QByteArrayView name, bool multiLine) const
{
    // The '=' makes "#url=" never match "#url1="; a multi-line key also needs the '{'.
    QByteArray key = '#' + name.toByteArray().toLower() + '=';
    if (multiLine)
        key += '{';
    const qsizetype at = m_folded.indexOf(key);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + key.size();
    qsizetype end = start;
    if (multiLine) {
        // The value ends at the first '}', or runs to the end of the text when none follows.
        end = m_text.indexOf('}', start);
        if (end < 0)
            end = m_text.size();
    } else {
        // Any control byte, tab, CR and LF included, ends a one-line value.
        while (end < m_text.size() && static_cast<unsigned char>(m_text[end]) >= 32)
            ++end;
    }
    return m_text.mid(start, end - start);
}

QStringList InfoFileText::files(int limit) const
{
    QStringList files;
    for (const char *first : {"url", "url0"}) {
        const QByteArray address = value(first);
        if (!address.isEmpty())
            files << QString::fromUtf8(address);
    }
    // Numbering continues after the count found. With only #url= present, the next key tried is
    // #url2=. Looping while size <= limit lets the result reach limit+1.
    for (qsizetype n = files.size() + 1; files.size() <= limit; ++n) {
        const QByteArray address = value("url" + QByteArray::number(n));
        if (address.isEmpty())
            break;
        files << QString::fromUtf8(address);
    }
    return files;
}

std::optional<UpdateAnnouncement> ParseInfoFile(const QByteArray &bytes, const InfoFileContext &context)
{
    const InfoFileText info(bytes);
    UpdateAnnouncement announcement;
    announcement.files = info.files(kMaxFiles);
    // The newness check comes before any safety check.
    if (announcement.files.isEmpty() || announcement.files.size() > kMaxFiles || !isNewer(info, context))
        return std::nullopt;
    for (const QString &address : std::as_const(announcement.files)) {
        if (address.toUtf8().size() > kMaxAddress)
            return std::nullopt;
    }
    announcement.method = methodOf(info);
    if (announcement.method == UpgradeMethod::OpenPage) {
        // Only a web page: never a local file or another program's scheme.
        if (!isAllowedScheme(announcement.files.first(), context.allowPlainHttp))
            return std::nullopt;
    } else if (!downloadsAreSafe(info, context, announcement)) {
        return std::nullopt;
    }
    // The release is shown as the key that decided newness.
    announcement.release = QString::fromUtf8(
        info.value(context.versionControl == VersionControl::ByDate ? "date" : "version"));
    announcement.message = DecodeInfoMessage(info.value("message", true));
    return announcement;
}

QString DecodeInfoMessage(const QByteArray &bytes)
{
    // Latin-1 is the last resort when GB18030 is unavailable, because it maps every byte to a
    // character.
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QStringDecoder gb18030("GB18030");
    return gb18030.isValid() ? QString(gb18030(bytes)) : QString::fromLatin1(bytes);
}
