/*
 * Checks that ParseHttpDate turns the date forms that HTTP servers send into seconds since the
 * epoch, or gives nothing for text it cannot read. The results must be the same whatever the
 * process's local time zone is, and a small RAII type switches TZ for each test and restores it
 * afterwards.
 */
#include "update/HttpDate.h"

#include <QByteArray>
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

constexpr qint64 kNov6th1994 = 784111777; // Sun, 06 Nov 1994 08:49:37 GMT

void expectDates()
{
    // Offsets move the instant: +0200 subtracts 7200 s and -0130 adds 5400 s, while a two-digit
    // offset such as +02 is ignored. A missing time means midnight, and impossible days such as 31
    // February, or 29 February in a non-leap year, give nothing.
    const struct {
        const char *text;
        std::optional<qint64> expected;
    } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", kNov6th1994},
        {"Sunday, 06-Nov-94 08:49:37 GMT", kNov6th1994},
        {"Sun Nov  6 08:49:37 1994", kNov6th1994},
        {"  sun, 06 nov 1994 08:49:37 gmt \r\n", kNov6th1994},
        {"06 Nov 1994 08:49:37", kNov6th1994},
        {"Sun, 06 Nov 1994 08:49:37 +0200", kNov6th1994 - 7200},
        {"Sun, 06 Nov 1994 08:49:37 -0130", kNov6th1994 + 5400},
        {"Sun, 06 Nov 1994 08:49:37 +02", kNov6th1994},
        {"Sun, 06 Nov 1994", kNov6th1994 - (8 * 3600 + 49 * 60 + 37)},
        {"Thu, 06-Nov-79 00:00:00 GMT", 3466454400},
        {"Thu, 06-Nov-80 00:00:00 GMT", 342316800},
        {"Mon, 29 Feb 2016 12:00:00 GMT", 1456747200},
        {"Sat, 01 Jan 1600 00:00:00 GMT", -11676096000},
        {"Sun, xx Nov 1994 00:00:00 GMT", 783648000},
        {"Wed, 31 Feb 2011 00:00:00 GMT", std::nullopt},
        {"Tue, 29 Feb 2011 00:00:00 GMT", std::nullopt},
        {"Sun, 06 Xyz 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 25:00:00 GMT", std::nullopt},
        {"Sun, 06 Nov 99999 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov year 08:49:37 GMT", std::nullopt},
        {"Sunday", std::nullopt},
        {"garbage", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseHttpDate(c.text), c.expected) << c.text;
}

// Sets TZ and calls tzset() so the C time functions see the zone. On destruction it restores the
// earlier value, or unsets TZ if there was none, and calls tzset() again.
class TimeZone {
public:
    explicit TimeZone(const char *zone) : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_had;
};

} // namespace

TEST(ParseHttpDate, GivesTheSameInstantsInUtc)
{
    TimeZone zone("UTC");
    expectDates();
}

// A zone eight hours ahead of UTC would shift every result if the parser used local time.
TEST(ParseHttpDate, GivesTheSameInstantsInShanghai)
{
    TimeZone zone("Asia/Shanghai");
    expectDates();
}
