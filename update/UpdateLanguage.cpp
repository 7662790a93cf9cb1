/*
 * Maps between the language enum, its catalogue numbers 1 to 25 and the catalogue codes through
 * one table kept in enum order, and picks a language from a POSIX locale name. ForLocale splits
 * the name into lower-case language and region parts, settles the two region-chosen variants
 * first, then matches the language part against the table. MessagesLocale supplies the name from
 * the environment.
 */
#include "update/UpdateLanguage.h"

#include <array>

namespace UpdateLanguages {
namespace {

struct Entry {
    UpdateLanguage language;
    const char *code;
    // The locale's language part that selects this entry; null for the
    // variants chosen by region below.
    const char *localeLanguage;
};

// Entry i must hold enum value i + 1 (Auto has no entry), because ByNumber and Code index the
// table with number - 1.
constexpr std::array<Entry, kCount> kTable{{
    {UpdateLanguage::English, "en", "en"},
    {UpdateLanguage::Russian, "ru", "ru"},
    {UpdateLanguage::German, "de", "de"},
    {UpdateLanguage::French, "fr", "fr"},
    {UpdateLanguage::Spanish, "es", "es"},
    {UpdateLanguage::Portuguese, "pt", "pt"},
    {UpdateLanguage::PortugueseBrazilian, "pt_BR", nullptr},
    {UpdateLanguage::Italian, "it", "it"},
    {UpdateLanguage::Dutch, "nl", "nl"},
    {UpdateLanguage::Danish, "da", "da"},
    {UpdateLanguage::Swedish, "sv", "sv"},
    {UpdateLanguage::Finnish, "fi", "fi"},
    {UpdateLanguage::Estonian, "et", "et"},
    {UpdateLanguage::Ukrainian, "uk", "uk"},
    {UpdateLanguage::Czech, "cs", "cs"},
    {UpdateLanguage::Hungarian, "hu", "hu"},
    {UpdateLanguage::Romanian, "ro", "ro"},
    {UpdateLanguage::Catalan, "ca", "ca"},
    {UpdateLanguage::Basque, "eu", "eu"},
    {UpdateLanguage::Afrikaans, "af", "af"},
    {UpdateLanguage::ChineseTraditional, "zh_TW", nullptr},
    {UpdateLanguage::ChineseSimplified, "zh_CN", "zh"},
    {UpdateLanguage::Indonesian, "id", "id"},
    {UpdateLanguage::Malay, "ms", "ms"},
    {UpdateLanguage::Icelandic, "is", "is"},
}};

// "zh_TW.UTF-8@variant" -> language "zh", region "TW" (both lower case).
void splitLocale(const QByteArray &name, QByteArray &language, QByteArray &region)
{
    // The name is cut at the earlier of '.' and '@', so "de_DE@euro" and "de_DE.UTF-8" both give
    // "de_DE".
    qsizetype end = name.size();
    for (const char stop : {'.', '@'}) {
        const qsizetype at = name.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    const QByteArray base = name.left(end).toLower();
    const qsizetype underscore = base.indexOf('_');
    // Without an underscore the whole name is the language and the region is empty: "C" becomes
    // "c", which matches nothing and ends as English.
    language = underscore < 0 ? base : base.left(underscore);
    region = underscore < 0 ? QByteArray() : base.mid(underscore + 1);
}

} // namespace

UpdateLanguage ByNumber(int number)
{
    // Numbers outside 1 to 25, such as 0 or 26, give English instead of reading past the table.
    if (number < 1 || number > kCount)
        return UpdateLanguage::English;
    return kTable[size_t(number - 1)].language;
}

// The enum's own value, so English is 1, Icelandic 25 and Auto 0; for 1 to 25, ByNumber undoes it.
int Number(UpdateLanguage language) { return int(language); }

QString Code(UpdateLanguage language)
{
    // Auto has no table entry and is given English's code.
    const int number = language == UpdateLanguage::Auto ? 1 : Number(language);
    return QString::fromLatin1(kTable[size_t(number - 1)].code);
}

UpdateLanguage ForLocale(const QByteArray &localeName)
{
    QByteArray language, region;
    splitLocale(localeName, language, region);
    // Checked before the table, whose "pt" entry would otherwise pick plain Portuguese for Brazil.
    if (language == "pt" && region == "br")
        return UpdateLanguage::PortugueseBrazilian;
    // Taiwan, Hong Kong and Macau write Traditional characters; the mainland
    // and Singapore write Simplified ones.
    if (language == "zh" && (region == "tw" || region == "hk" || region == "mo"))
        return UpdateLanguage::ChineseTraditional;
    // Entries with a null locale language never match here; "zh" with any other region, or none,
    // reaches Simplified Chinese through its "zh".
    for (const Entry &entry : kTable) {
        if (entry.localeLanguage && language == entry.localeLanguage)
            return entry.language;
    }
    return UpdateLanguage::English;
}

QByteArray MessagesLocale()
{
    // A variable set to an empty value is passed over, so an empty LC_ALL falls through to
    // LC_MESSAGES; with none set the empty result makes ForLocale choose English.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return value;
    }
    return QByteArray();
}

} // namespace UpdateLanguages
