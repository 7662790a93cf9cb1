/*
 * Checks the update wizard's message catalogue and the text helpers around it. The English and
 * Simplified Chinese slots must match a quoted table exactly, and every language must fill every
 * slot with the same printf-style placeholders as English. Formatting must fill those placeholders
 * and turn every kind of line break into one newline. The locale variables must pick the language.
 * Tests that switch the selected language put English back at the end, and LocaleVariables
 * restores the environment and English when it is destroyed.
 */
#include "update/MessageCatalogue.h"
#include "update/UpgradeText.h"

#include <QRegularExpression>
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One slot's expected texts; slot is the index passed to MessageCatalogue::Text.
struct QuotedText {
    int slot;
    const char *english;
    const char *chinese;
};

// The English and Simplified Chinese texts as the program must store them.
const QuotedText kQuoted[] = {
    {0, "Application update wizard", "软件升级精灵"},
    {1, "Downloading files...", "文档下载中"},
    {2, "Upgrade completed!", "升级完成！"},
    {3, "Current file", "当前的文档"},
    {4, "All files", "全部的文档"},
    {5, "Downloading file from", "文档下载源"},
    {6, "File size: %.1f Kb", "文档大小:%.1f Kb"},
    {7, "Transfer rate: %.1f Kb/s", "传输速率:%.1f Kb/s"},
    {8, "Estimated time left: %d:%.2d:%.2d", "估计剩余时间: %d:%.2d:%.2d"},
    {9, "Downloading %d of %d", "当前正在下载:%d of %d"},
    {10, "The update of %s has been successfully completed.\r\rPress the OK button to restart program.",
     "%s 已经升级完成，\r\r请按[确定]键重新启动程序"},
    {11, "Enter password", "请输入密码"},
    {12, "User Name", "帐号"},
    {13, "Password", "密码"},
    {14, "&Yes", "[&Y]是"},
    {15, "&No", "[&N]否"},
    {16, "&OK", "[&O]确定"},
    {17, "&Cancel", "[&C]取消"},
    {18, "&Next >", "[&N]下一个>"},
    {19, "&Later", "[&L]稍等一下"},
    {20, "Warning", "警告"},
    {21, "Error", "错误"},
    {22, "Preparing. . .", "准备中"},
    {23, "A newer version of %s was released.\n%s\nDo you want to update your version with the latest one?",
     "%s已经有新版本推出，\n%s\n您要升级到新版本吗？"},
    {24, "Newer version not found. You actually are\rusing most recent version of this program.",
     "没有发现新的版本，您目前已经是最新版本。"},
    {25, "File which contains upgrade information was not found on developer's site.",
     "在服务器中无法找到升级的相关信息。"},
    {26, "Host %s unreachable.\r\rPlease check your Internet connection and\rtry to upgrade this software again later.",
     "无法与服务器%s连接。\r\r请检查您的internet设定之后再进行升级操作。"},
    {27, "The update is not completed.\rWould you like to abort upgrading?", "升级操作尚未完成，\r您确定要放弃升级吗？"},
    {28, "File %s not found or inaccessible.\r\rTry to skip this file and continue upgrade?",
     "文档%s找不到或者发生错误，\r\r您要忽略这个文档并且继续升级操作吗？"},
    {29,
     "Access to remote file \"%s\" is password protected.\n\nPlease enter your username and password (received "
     "after registration) to continue software upgrade.",
     "远端的文档\"%s\"被密码保护，\n\n请输入您的帐号及密码[注册用户]来继续进行升级操作。"},
    {30, "Connection with remote server lost.\r\rPlease restore connection and try to\rupgrade this software again later.",
     "与远端服务器的连接中断，\r\r请重新连接后再进行升级操作。"},
};

// Lists a text's placeholders in order, with %.2d, %.1f, %s, %d and %% each counting as one. For
// example, "%d:%.2d:%.2d" gives [%d, %.2d, %.2d], because the alternation tries .2d before d.
// Comparing two lists checks both the kinds and the order.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%(\\.2d|\\.1f|s|d|%)"));
    QStringList found;
    for (auto match = pattern.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    return found;
}

// Sets the locale variables for one test and puts the old ones back.
class LocaleVariables {
public:
    // Saves all three variables before changing any of them. A null value unsets a variable, while
    // an empty string sets it to empty.
    LocaleVariables(const char *all, const char *messages, const char *lang)
    {
        for (const char *name : kNames)
            m_saved.push_back(qgetenv(name));
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }
    ~LocaleVariables()
    {
        // Restores the variables in kNames order, the same order m_saved was filled, then selects
        // English again so later tests do not inherit Auto.
        for (size_t i = 0; i < 3; ++i)
            qputenv(kNames[i], m_saved[i]);
        SelectUpgradeLanguage(UpdateLanguage::English);
    }

private:
    static void set(const char *name, const char *value)
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    static constexpr const char *kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<QByteArray> m_saved;
};

} // namespace

TEST(MessageCatalogue, EnglishAndSimplifiedChineseAreStoredExactlyAsQuoted)
{
    // The quoted table must hold exactly kClassicSlots entries. ASSERT stops the test before the
    // loop if it does not.
    ASSERT_EQ(std::size(kQuoted), size_t(MessageCatalogue::kClassicSlots));
    for (const QuotedText &quoted : kQuoted) {
        EXPECT_EQ(MessageCatalogue::Text(UpdateLanguage::English, quoted.slot), QString::fromUtf8(quoted.english))
            << "slot " << quoted.slot;
        EXPECT_EQ(MessageCatalogue::Text(UpdateLanguage::ChineseSimplified, quoted.slot),
                  QString::fromUtf8(quoted.chinese))
            << "slot " << quoted.slot;
    }
}

TEST(MessageCatalogue, EveryLanguageHasEverySlotWithTheEnglishPlaceholders)
{
    // Languages are numbered from 1 to kCount, and each is checked on every slot up to kSlots, not
    // only the classic ones.
    for (int number = 1; number <= UpdateLanguages::kCount; ++number) {
        const UpdateLanguage language = UpdateLanguages::ByNumber(number);
        for (int slot = 0; slot < MessageCatalogue::kSlots; ++slot) {
            const QString text = MessageCatalogue::Text(language, slot);
            // A text that is empty or only whitespace counts as missing.
            EXPECT_FALSE(text.trimmed().isEmpty()) << UpdateLanguages::Code(language).toStdString() << " " << slot;
            EXPECT_EQ(placeholders(text), placeholders(MessageCatalogue::Text(UpdateLanguage::English, slot)))
                << UpdateLanguages::Code(language).toStdString() << " slot " << slot;
        }
    }
    EXPECT_EQ(MessageCatalogue::Text(UpdateLanguage::German, 0), "Upgrade Anwendungsassistent");
    EXPECT_EQ(MessageCatalogue::Text(UpdateLanguage::ChineseTraditional, 0), "軟體升級精靈");
    // One past the last slot gives an empty string.
    EXPECT_TRUE(MessageCatalogue::Text(UpdateLanguage::English, MessageCatalogue::kSlots).isEmpty());
}

TEST(UpgradeText, FillsTheTimeLeftAndFileCountLines)
{
    SelectUpgradeLanguage(UpdateLanguage::English);
    const int left = 3725;
    // 3725 seconds: 3725 / 3600 = 1 hour, 3725 / 60 = 62, and 62 % 60 = 2 minutes, while 3725 % 60
    // = 5 seconds. %.2d pads these to 02 and 05.
    EXPECT_EQ(FormatUpgradeText(UpgradeSlot::TimeLeft, {left / 3600, left / 60 % 60, left % 60}),
              "Estimated time left: 1:02:05");
    SelectUpgradeLanguage(UpdateLanguage::ChineseSimplified);
    EXPECT_EQ(FormatUpgradeText(UpgradeSlot::FileOfFiles, {1, 3}), "当前正在下载:1 of 3");
    // 1536 / 1024 = 1.5, which %.1f shows as 1.5.
    EXPECT_EQ(FormatUpgradeText(UpgradeSlot::FileSize, {1536 / 1024.0}), "文档大小:1.5 Kb");
    SelectUpgradeLanguage(UpdateLanguage::English);
}

TEST(UpgradeText, ShowsEveryKindOfLineBreakAsOne)
{
    // \r\n counts as one break, and a lone \r or \n as one each, so the two trailing \r give two
    // newlines.
    EXPECT_EQ(WithUniformBreaks("a\r\nb\rc\nd\r\r"), "a\nb\nc\nd\n\n");
    SelectUpgradeLanguage(UpdateLanguage::English);
    EXPECT_EQ(UpgradeText(UpgradeSlot::NoNewerVersion),
              "Newer version not found. You actually are\nusing most recent version of this program.");
    // The \r\n inside the argument also comes out as \n. The note's own leading and trailing
    // breaks, plus those around %s, leave a blank line before and after it.
    EXPECT_EQ(FormatUpgradeText(UpgradeSlot::NewerVersion, {"Tallywick", "\nline one\r\nline two\r\n"}),
              "A newer version of Tallywick was released.\n\nline one\nline two\n\nDo you want to update your "
              "version with the latest one?");
}

TEST(UpdateLanguages, TheLocaleChoosesTheLanguage)
{
    // Chinese splits by region: CN, SG and plain zh give Simplified, while TW, HK and MO give
    // Traditional. pt_BR alone is Brazilian. The codeset and @modifier do not change the result.
    // Languages without an entry, as well as C, POSIX and the empty locale, fall back to English.
    const struct {
        const char *locale;
        UpdateLanguage expected;
    } cases[] = {
        {"zh_CN.UTF-8", UpdateLanguage::ChineseSimplified},
        {"zh_SG.UTF-8", UpdateLanguage::ChineseSimplified},
        {"zh", UpdateLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", UpdateLanguage::ChineseTraditional},
        {"zh_HK", UpdateLanguage::ChineseTraditional},
        {"zh_MO.UTF-8", UpdateLanguage::ChineseTraditional},
        {"pt_BR.UTF-8", UpdateLanguage::PortugueseBrazilian},
        {"pt_PT.UTF-8", UpdateLanguage::Portuguese},
        {"pt", UpdateLanguage::Portuguese},
        {"de_DE.UTF-8@euro", UpdateLanguage::German},
        {"ca_ES@valencia", UpdateLanguage::Catalan},
        {"eu_ES", UpdateLanguage::Basque},
        {"ms_MY", UpdateLanguage::Malay},
        {"is_IS", UpdateLanguage::Icelandic},
        {"uk_UA.UTF-8", UpdateLanguage::Ukrainian},
        {"ja_JP.UTF-8", UpdateLanguage::English},
        {"ko_KR", UpdateLanguage::English},
        {"nb_NO", UpdateLanguage::English},
        {"C", UpdateLanguage::English},
        {"C.UTF-8", UpdateLanguage::English},
        {"POSIX", UpdateLanguage::English},
        {"", UpdateLanguage::English},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpdateLanguages::ForLocale(c.locale), c.expected) << c.locale;
}

TEST(UpdateLanguages, TheTableKeepsItsOrder)
{
    // The numbers are positions from 1 in the languages table, the same numbering the placeholder
    // test loops over.
    EXPECT_EQ(UpdateLanguages::ByNumber(1), UpdateLanguage::English);
    EXPECT_EQ(UpdateLanguages::ByNumber(6), UpdateLanguage::Portuguese);
    EXPECT_EQ(UpdateLanguages::ByNumber(7), UpdateLanguage::PortugueseBrazilian);
    EXPECT_EQ(UpdateLanguages::ByNumber(21), UpdateLanguage::ChineseTraditional);
    EXPECT_EQ(UpdateLanguages::ByNumber(22), UpdateLanguage::ChineseSimplified);
    EXPECT_EQ(UpdateLanguages::ByNumber(25), UpdateLanguage::Icelandic);
}

TEST(UpdateLanguages, TheFirstSetVariableOfLcAllLcMessagesAndLangDecides)
{
    {
        // An empty LC_ALL counts as unset, so LC_MESSAGES decides and gives Traditional.
        LocaleVariables locale("", "zh_TW.UTF-8", "de_DE.UTF-8");
        SelectUpgradeLanguage(UpdateLanguage::Auto);
        EXPECT_EQ(UpgradeText(UpgradeSlot::WizardCaption), "軟體升級精靈");
    }
    {
        // A non-empty LC_ALL wins over the other two.
        LocaleVariables locale("zh_CN.UTF-8", "zh_TW.UTF-8", "de_DE.UTF-8");
        SelectUpgradeLanguage(UpdateLanguage::Auto);
        EXPECT_EQ(UpgradeText(UpgradeSlot::WizardCaption), "软件升级精灵");
    }
    {
        // With LC_ALL and LC_MESSAGES unset, LANG decides.
        LocaleVariables locale(nullptr, nullptr, "de_DE.UTF-8");
        SelectUpgradeLanguage(UpdateLanguage::Auto);
        EXPECT_EQ(UpgradeText(UpgradeSlot::WizardCaption), "Upgrade Anwendungsassistent");
    }
    {
        // With none of the three set, Auto gives English.
        LocaleVariables locale(nullptr, nullptr, nullptr);
        SelectUpgradeLanguage(UpdateLanguage::Auto);
        EXPECT_EQ(UpgradeText(UpgradeSlot::WizardCaption), "Application update wizard");
    }
}
