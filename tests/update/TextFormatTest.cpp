/*
 * Checks that FormatText fills %s, %d, %.2d and %.1f from a list of FormatArgument values and
 * turns %% into %. Any other % sequence is left as written. Missing arguments leave their
 * placeholder in place, surplus arguments are dropped, and text inserted through %s is never
 * scanned again. Numbers are always written with a decimal point, whatever the default locale.
 */
#include "update/TextFormat.h"

#include <QLocale>
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(TextFormat, FillsOnlyItsOwnPlaceholders)
{
    const struct {
        const char *format;
        std::initializer_list<FormatArgument> arguments;
        const char *expected;
    } cases[] = {
        {"Host %s unreachable", {"www.brenlow.com"}, "Host www.brenlow.com unreachable"},
        {"%d of %d", {2, 3}, "2 of 3"},
        {"%d:%.2d:%.2d", {1, 2, 5}, "1:02:05"},
        {"%.2d", {123}, "123"},
        {"%.2d", {-5}, "-05"},
        {"%.2d", {qint64(-9223372036854775807LL - 1)}, "-9223372036854775808"},
        {"%.1f Kb", {1.0 / 3}, "0.3 Kb"},
        {"%.1f Kb/s", {1234.56}, "1234.6 Kb/s"},
        {"%d", {2.9}, "2"},
        {"100%% done", {}, "100% done"},
        {"100%", {}, "100%"},
        {"%x %n %5d", {7}, "%x %n %5d"},
        {"%s and %s", {"one"}, "one and %s"},
        {"%s", {"a", "surplus"}, "a"},
        // A text put in through %s is never read as a format.
        {"note: %s!", {"%s%d%n%%"}, "note: %s%d%n%%!"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatText(QString::fromUtf8(c.format), c.arguments), QString::fromUtf8(c.expected)) << c.format;
}

// A German locale would write 2,5. Setting it as the default proves that FormatText ignores the
// locale, and restoring the previous locale afterwards keeps it from leaking into other tests.
TEST(TextFormat, WritesADecimalPointInEveryLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatText(u"%.1f", {2.5}), "2.5");
    QLocale::setDefault(before);
}
