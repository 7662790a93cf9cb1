/*
 * Tests the information-file parser in two layers. InfoFileText finds #key=value entries, braced
 * #key={...} entries and numbered file keys in raw text. ParseInfoFile uses the fixture's context
 * (version control, current version, today, program folder and database path) to decide whether
 * the file announces a newer release that may be installed. announces() reduces a parse to yes or
 * no, and newer() prefixes a date line later than the context's date.
 */
#include "update/InfoFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kDigestA(64, 'a');
// The last digit is upper case, to show that digests are stored in lower case.
const QByteArray kDigestB = QByteArray(63, '0') + 'F';

class InfoFileTest : public testing::Test {
protected:
    InfoFileTest()
    {
        context.versionControl = VersionControl::ByDate;
        context.versionDate = "12/19/2011";
        context.versionNumber = "3.3.2";
        // A fixed today makes the fallback for an unreadable version date deterministic.
        context.today = QDate(2024, 5, 1);
        context.programFolder = folder.path();
        context.databasePath = folder.filePath("data.db");
        QFile database(context.databasePath);
        // Creates the database file, so comparisons with announced names can resolve its path.
        EXPECT_TRUE(database.open(QIODevice::WriteOnly));
    }

    bool announces(const QByteArray &text) const { return ParseInfoFile(text, context).has_value(); }

    QTemporaryDir folder;
    InfoFileContext context;
};

QByteArray newer(const QByteArray &lines) { return "#date=12/20/2011\n" + lines; }

} // namespace

// Keys match without regard to case anywhere in the text, even after junk. A plain value runs to
// the line end and keeps trailing spaces, but stops at a tab. So the first "#date=" found, inside
// the message braces, wins. A braced value without a closing brace runs to the end, and a key
// without braces is not found in braced mode.
TEST(InfoFileText, FindsKeysAsTheyAreWrittenAnywhereInTheText)
{
    const InfoFileText info("junk#Version=2.0  \n#MESSAGE={see #date=01/01/2030}\n#date=01/01/2000\n"
                            "#tabbed=a\tb\n#plain=Text\n#open={no end");
    EXPECT_EQ(info.value("version"), "2.0  ");
    EXPECT_EQ(info.value("date"), "01/01/2030}");
    EXPECT_EQ(info.value("message", true), "see #date=01/01/2030");
    EXPECT_EQ(info.value("tabbed"), "a");
    EXPECT_FALSE(info.find("plain", true).has_value());
    EXPECT_EQ(info.value("open", true), "no end");
    EXPECT_FALSE(info.find("missing", false).has_value());
    EXPECT_EQ(InfoFileText("#message={line one\r\nline two}").value("message", true), "line one\r\nline two");
}

TEST(InfoFileText, ListsTheFilesInTheirNumberingWithoutGaps)
{
    const struct {
        const char *text;
        QStringList files;
    } cases[] = {
        {"#url=a\n#url2=b\n#url3=c", {"a", "b", "c"}},
        {"#url1=a\n#url2=b", {"a", "b"}},
        {"#url0=a\n#url2=b", {"a", "b"}},
        {"#url=a\n#url0=b\n#url2=skipped\n#url3=c", {"a", "b", "c"}},
        {"#url1=a\n#url3=after a gap", {"a"}},
        {"#url2=no first", {}},
        {"nothing here", {}},
    };
    // The 64 passed caps the list, matching the 64-file limit tested below. The cases fix which
    // numbered keys count and show that the first gap ends the list.
    for (const auto &c : cases)
        EXPECT_EQ(InfoFileText(c.text).files(64), c.files) << c.text;
}

// Only a strictly later date with at least one file announces a release. Dates without leading
// zeros parse, while an impossible month and day, a trailing space or an empty date do not.
TEST_F(InfoFileTest, AnnouncesOnlyANewerDateWithFiles)
{
    const struct {
        const char *text;
        bool newer;
    } cases[] = {
        {"#date=12/20/2011\n#url=https://h/app", true},
        {"#date=1/1/2030\n#url=https://h/app", true},
        {"#date=12/19/2011\n#url=https://h/app", false},
        {"#date=12/18/2011\n#url=https://h/app", false},
        {"#date=12/20/2011\n", false},
        {"#url=https://h/app", false},
        {"#date=13/40/2011\n#url=https://h/app", false},
        {"#date=12/20/2011 \n#url=https://h/app", false},
        {"#date=\n#url=https://h/app", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(announces(c.text), c.newer) << c.text;

    context.versionDate = "not a date"; // counts as today
    // With today fixed in the context, a release on that same day is not newer, and one on the
    // following day is.
    EXPECT_FALSE(announces("#date=05/01/2024\n#url=https://h/app"));
    EXPECT_TRUE(announces("#date=05/02/2024\n#url=https://h/app"));
}

TEST_F(InfoFileTest, ComparesVersionNumbersWhenAskedTo)
{
    context.versionControl = VersionControl::ByNumber;
    EXPECT_TRUE(announces("#version=3.3.10\n#url=https://h/app"));
    EXPECT_FALSE(announces("#version=3.3.2.0\n#url=https://h/app"));
    EXPECT_FALSE(announces("#url=https://h/app"));
    // In number mode the release text is the version, and a bad date line does not matter.
    EXPECT_EQ(ParseInfoFile("#Version=4\n#date=bad\n#url=https://h/app", context)->release, "4");
}

TEST_F(InfoFileTest, ReadsTheMethodAndTheMessage)
{
    const auto self = ParseInfoFile(newer("#url=https://h/a.exe\n#url2=https://h/b.dat\n#message={Two\r\nlines}"), context);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->method, UpgradeMethod::SelfUpgrade);
    EXPECT_EQ(self->files, QStringList({"https://h/a.exe", "https://h/b.dat"}));
    EXPECT_EQ(self->message, "Two\r\nlines");
    EXPECT_EQ(self->release, "12/20/2011");

    // Method 12 means an external setup and 2 a page to open; text that is not a number keeps the
    // self-upgrade default.
    EXPECT_EQ(ParseInfoFile(newer("#url=https://h/setup.exe\n#method=12"), context)->method, UpgradeMethod::ExternalSetup);
    EXPECT_EQ(ParseInfoFile(newer("#url=https://h/\n#method=2"), context)->method, UpgradeMethod::OpenPage);
    EXPECT_EQ(ParseInfoFile(newer("#url=https://h/a\n#method=x"), context)->method, UpgradeMethod::SelfUpgrade);

    QStringEncoder gbk("GB18030");
    const QByteArray chinese = gbk(QStringLiteral("新版本：修正打印"));
    // A message in GB18030 bytes decodes to the same text as one written in UTF-8.
    EXPECT_EQ(ParseInfoFile(newer("#url=https://h/a\n#message={" + chinese + "}"), context)->message, "新版本：修正打印");
    EXPECT_EQ(ParseInfoFile(newer("#url=https://h/a\n#message={新版本}"), context)->message, "新版本");
}

TEST_F(InfoFileTest, RefusesAnnouncementsThatAreNotSafeToInstall)
{
    const QByteArray longName = "https://h/" + QByteArray(201, 'n');
    const QByteArray longAddress = "https://h/" + QByteArray(8 * 1024, 'q') + "/a";
    // These are refused: plain http without permission, other schemes and an address with no
    // scheme. So are a name that is empty, a dot, an encoded dot-dot, or an encoded slash,
    // backslash, newline or invalid byte. The database and its -wal, -shm and -journal companions
    // are refused by last path segment, whatever the folder or query. Method 1 with two files is
    // refused, and so are file: and javascript: pages.
    const char *refused[] = {
        "#url=http://h/app",
        "#url=ftp://h/app",
        "#url=https://h/a\n#url2=www.h.com/plain",
        "#url=https://h/dir/",
        "#url=https://h/%2e%2e",
        "#url=https://h/.",
        "#url=https://h/a%2Fb",
        "#url=https://h/a%5Cb",
        "#url=https://h/a%0Ab",
        "#url=https://h/a%FFb",
        "#url=https://h/data.db",
        "#url=https://h/sub/data.db-wal?x=1",
        "#url=https://h/data.db-shm",
        "#url=https://h/data.db-journal",
        "#url=https://h/setup.exe\n#url2=https://h/b\n#method=1",
        "#url=file:///etc/passwd\n#method=2",
        "#url=javascript:alert(1)\n#method=2",
        "#url=http://h/page\n#method=2",
    };
    for (const char *text : refused)
        EXPECT_FALSE(announces(newer(text))) << text;
    EXPECT_FALSE(announces(newer("#url=" + longName)));
    EXPECT_FALSE(announces(newer("#url=" + longAddress)));
    // A 200-character name is allowed and a 201-character one is not. A .bak name is not a
    // database companion, and a query containing ../ is not part of the path.
    EXPECT_TRUE(announces(newer("#url=https://h/" + QByteArray(200, 'n'))));
    EXPECT_TRUE(announces(newer("#url=https://h/data.db.bak")));
    EXPECT_TRUE(announces(newer("#url=https://h/app?x=/../data.db")));

    context.allowPlainHttp = true;
    EXPECT_TRUE(announces(newer("#url=http://h/app")));
    EXPECT_TRUE(announces(newer("#url=http://h/page\n#method=2")));
}

TEST_F(InfoFileTest, ComparesTheDatabaseByItsResolvedPath)
{
    // A symbolic link to the database is refused because names are compared after the path is
    // resolved.
    ASSERT_TRUE(QFile::link(context.databasePath, folder.filePath("shop.db")));
    EXPECT_FALSE(announces(newer("#url=https://h/shop.db")));
    QDir(folder.path()).mkdir("sub");
    context.programFolder = folder.filePath("sub/..");
    EXPECT_FALSE(announces(newer("#url=https://h/data.db")));
}

TEST_F(InfoFileTest, RefusesMoreThan64Files)
{
    QByteArray lines;
    for (int n = 1; n <= 64; ++n)
        lines += "#url" + QByteArray::number(n) + "=https://h/f" + QByteArray::number(n) + "\n";
    // Exactly 64 files parse; a 65th refuses the whole announcement instead of being dropped.
    EXPECT_EQ(ParseInfoFile(newer(lines), context)->files.size(), 64);
    EXPECT_FALSE(announces(newer(lines + "#url65=https://h/f65\n")));
}

TEST_F(InfoFileTest, NeedsADigestForEveryFileWhenTheFileListsDigests)
{
    // Digests are keyed by the decoded last path segment, so b%20c.dat?v=2 is matched by "b
    // c.dat". A line may mark the name with * as well as with two spaces.
    const QByteArray files = "#url=https://h/a.exe\n#url2=https://h/b%20c.dat?v=2\n";
    const auto both = ParseInfoFile(
        newer(files + "#sha256={\r\n" + kDigestA + "  a.exe\r\n" + kDigestB + " *b c.dat\r\n}"), context);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->sha256.value("a.exe"), kDigestA);
    EXPECT_EQ(both->sha256.value("b c.dat"), kDigestB.toLower());

    EXPECT_TRUE(ParseInfoFile(newer(files), context)->sha256.isEmpty());
    // Each of these is refused: a file left without a digest, an empty block, a line that is not a
    // digest, a 63-digit digest, a duplicate name and non-hex digits.
    const QByteArray refused[] = {
        "#sha256={" + kDigestA + "  a.exe}",
        "#sha256={}",
        "#sha256={" + kDigestA + "  a.exe\n" + kDigestB + "  b c.dat\nnot a digest line}",
        "#sha256={" + kDigestA.left(63) + "  a.exe\n" + kDigestB + "  b c.dat}",
        "#sha256={" + kDigestA + "  a.exe\n" + kDigestA + "  a.exe\n" + kDigestB + "  b c.dat}",
        "#sha256={" + QByteArray(64, 'g') + "  a.exe\n" + kDigestB + "  b c.dat}",
    };
    for (const QByteArray &block : refused)
        EXPECT_FALSE(announces(newer(files + block))) << block.toStdString();
}
