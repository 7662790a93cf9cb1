// Page header and footer macros, and the search-and-replace of the text blocks.
#include "gridsvc/print/PageText.h"
#include "gridsvc/print/RichText.h"
#include "platform/AppError.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// A header text and what it must expand to with the values given in Expand.
struct MacroCase {
    const char *text;
    const char *expanded;
};

void PrintTo(const MacroCase &c, std::ostream *out) { *out << c.text; }

class MacroCases : public testing::TestWithParam<MacroCase> {};

TEST_P(MacroCases, Expand)
{
    // Fixed page numbers, dates and time, so each expansion is known in advance.
    const PageMacros values{.page = 3, .pages = 12, .shortDate = QStringLiteral("2026-12-12"),
                            .longDate = QStringLiteral("Saturday, December 12, 2026"),
                            .time = QStringLiteral("10:30:00")};
    EXPECT_EQ(PageTextMacros::Expand(QString::fromUtf8(GetParam().text), values), QString::fromUtf8(GetParam().expanded));
}

// Macro names match in any letter case. "&&[" is kept exactly as written rather than expanded. An
// unknown name or a missing bracket is left untouched. &[Date] expands like &[ShortDate].
INSTANTIATE_TEST_SUITE_P(PageTexts, MacroCases, testing::Values(
    MacroCase{"Page. &[Page]", "Page. 3"},
    MacroCase{"&[Page] / &[Pages]", "3 / 12"},
    MacroCase{"&[page] of &[PAGES]", "3 of 12"},
    MacroCase{"&&[Page] stays", "&&[Page] stays"},
    MacroCase{"&[Page]&&[Page]&[Page]", "3&&[Page]3"},
    MacroCase{"&[ShortDate] &[Date] &[LongDate] &[Time]",
              "2026-12-12 2026-12-12 Saturday, December 12, 2026 10:30:00"},
    MacroCase{"第&[PAGE]页 Keep Case", "第3页 Keep Case"},
    MacroCase{"&[Unknown] &[Page", "&[Unknown] &[Page"},
    MacroCase{"", ""}));

TEST(PageTextMacros, ThePageTotalInAnyLetterCaseAsksForTheCount)
{
    EXPECT_TRUE(PageTextMacros::MentionsPageTotal(QStringLiteral("&[Pages]")));
    EXPECT_TRUE(PageTextMacros::MentionsPageTotal(QStringLiteral("of &[pages]")));
    // One unescaped mention is enough, even beside an escaped one.
    EXPECT_TRUE(PageTextMacros::MentionsPageTotal(QStringLiteral("&&[Pages] &[PAGES]")));
    // An escaped mention on its own does not count.
    EXPECT_FALSE(PageTextMacros::MentionsPageTotal(QStringLiteral("&&[Pages]")));
    EXPECT_FALSE(PageTextMacros::MentionsPageTotal(QStringLiteral("Page. &[Page]")));
    // The TPageText overload looks through its lines too, as the second right-hand line shows.
    TPageText footer;
    footer.RightText = QStringList{QStringLiteral("x"), QStringLiteral("&[PaGeS]")};
    EXPECT_TRUE(PageTextMacros::MentionsPageTotal(footer));
}

// A run in Arial of the given weight and size, so expected runs compare field by field.
RichRun run(const QString &text, bool bold, int halfPoints = 16)
{
    return RichRun{.text = text, .face = QStringLiteral("Arial"), .halfPoints = halfPoints, .bold = bold};
}

TEST(Substitutes, ReplaceInTheFormatOfTheReplacedTextAndKeepTheRest)
{
    RichText text;
    // Bold text holding the search text twice in other letter cases, followed by a plain space.
    text.paragraphs = {{RichAlignment::Left, {run(QStringLiteral("Printed %[today] and %[TODAY]"), true), run(" ", false)}}};
    Substitutes substitutes;
    // The list alternates search text and replacement.
    substitutes.set({QStringLiteral("%[Today]"), QStringLiteral("2026-12-12")});
    substitutes.applyTo(text);
    // Both matches are replaced whatever their case. The replacement keeps the bold format, and
    // the plain run is untouched.
    EXPECT_EQ(text.paragraphs[0].runs,
              (std::vector<RichRun>{run(QStringLiteral("Printed 2026-12-12 and 2026-12-12"), true), run(" ", false)}));
}

TEST(Substitutes, AReplacementHoldingItsSearchTextIsReplacedOnce)
{
    RichText text = RichText::FromPlainText(QStringLiteral("a-a"));
    Substitutes substitutes;
    substitutes.set({QStringLiteral("a"), QStringLiteral("[a]"), QStringLiteral("-"), QString()});
    substitutes.applyTo(text);
    // Each "a" is replaced once although its replacement contains "a". The empty replacement
    // deletes the dash.
    EXPECT_EQ(text.lines(), QStringList{QStringLiteral("[a][a]")});
}

TEST(Substitutes, AMatchAcrossRunsTakesTheFirstRunsFormat)
{
    RichText text;
    // The search text begins in a bold run and ends in a plain one.
    text.paragraphs = {{RichAlignment::Center, {run(QStringLiteral("x%[To"), true), run(QStringLiteral("day]y"), false)}}};
    Substitutes substitutes;
    substitutes.set({QStringLiteral("%[Today]"), QStringLiteral("D")});
    substitutes.applyTo(text);
    // The replacement lands in the bold run, and the plain run keeps only its unmatched "y".
    EXPECT_EQ(text.paragraphs[0].runs, (std::vector<RichRun>{run(QStringLiteral("xD"), true), run("y", false)}));
}

TEST(Substitutes, OddListsAndEmptySearchTextsAreRefusedAndChangeNothing)
{
    Substitutes substitutes;
    substitutes.set({QStringLiteral("a"), QStringLiteral("b")});
    // Three items cannot pair up into search texts and replacements.
    EXPECT_THROW(substitutes.set({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), AppError);
    EXPECT_THROW(substitutes.set({QString(), QStringLiteral("b")}), AppError);
    RichText text = RichText::FromPlainText(QStringLiteral("abc"));
    substitutes.applyTo(text);
    // The earlier pair a → b survives both refused calls, turning "abc" into "bbc".
    EXPECT_EQ(text.lines(), QStringList{QStringLiteral("bbc")});
}
} // namespace
