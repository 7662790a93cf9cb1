/*
 * Tests IniFile lookups by section and key regardless of letter case, with values trimmed and
 * unquoted. They also test setValue, eraseSection and save, which rewrite only the touched lines
 * and keep every other byte, line end and encoding. Each test writes raw bytes first, builds an
 * IniFile over the path, and compares value() results or the saved bytes.
 */
#include "gridsvc/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Ini : testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath("layout.ini");

    void write(const QByteArray &text)
    {
        // ASSERT_TRUE here ends only this helper, not the calling test, if the file cannot be
        // opened.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray read()
    {
        // An absent or unreadable file reads as empty bytes.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
} // namespace

TEST_F(Ini, NamesIgnoreLetterCaseAndValuesLoseTheirBlanksAndQuotes)
{
    // The leading comment's '=' and the [Other] section's key must not count. '[ TEST ]' matches
    // 'test' once blanks and case are set aside, and ';key=' is a comment, not a key.
    write("; a comment=no\n[Other]\nkey=wrong\n[ TEST ]\n  Key = 1, 2 \nquoted=\"a b\"\n;key=commented\n");
    const IniFile ini(path);
    EXPECT_EQ(ini.value("test", "KEY"), "1, 2");
    EXPECT_EQ(ini.value("test", "quoted"), "a b");
    EXPECT_EQ(ini.value("test", "missing"), "");
    EXPECT_EQ(ini.value("nosection", "key"), "");
    EXPECT_EQ(IniFile(dir.filePath("absent.ini")).value("test", "key"), "");
}

TEST_F(Ini, SettingReplacesInPlaceAppendsToTheSectionAndKeepsTheRest)
{
    write("[test]\r\nb=old\r\n; note\r\n\r\n[after]\r\nb=untouched\r\n");
    IniFile ini(path);
    // 'B' replaces 'b' in place, and the line takes the spelling given. 'c' goes after the
    // section's last non-blank line, before the blank one. The new section goes at the very end,
    // all with the file's CRLF line ends.
    ini.setValue("test", "B", "new");
    ini.setValue("test", "c", "3");
    ini.setValue("fresh", "d", "4");
    ini.save();
    EXPECT_EQ(read(), "[test]\r\nB=new\r\n; note\r\nc=3\r\n\r\n[after]\r\nb=untouched\r\n[fresh]\r\nd=4\r\n");
}

TEST_F(Ini, ErasingASectionLeavesTheOthers)
{
    write("[a]\nx=1\n[test]\ny=2\n[b]\nz=3\n");
    IniFile ini(path);
    // The section name matches case-insensitively, and the header goes together with its keys.
    ini.eraseSection("TEST");
    ini.save();
    EXPECT_EQ(read(), "[a]\nx=1\n[b]\nz=3\n");
}

TEST_F(Ini, EveryByteOutsideTheKeysSetStaysAsItWas)
{
    // "[其他]" with "名称=商店" in GBK, a byte that is no text at all, mixed line ends
    // and no end after the last line.
    const QByteArray gbk = "[\xc6\xe4\xcb\xfb]\r\n\xc3\xfb\xb3\xc6=\xc9\xcc\xb5\xea\r\nraw=\xff\xfe\x80\n";
    struct Case {
        const char *name;
        QByteArray before;
        QByteArray after;
    };
    // In the third case the unterminated last line gets the file's CRLF before the new section,
    // whose own last line is then left without an end. In the fourth, a byte order mark does not
    // hide the first section.
    const Case cases[] = {
        {"a key replaced", gbk + "[test]\r\nk=old\r\n; \xb1\xb8\xd7\xa2\r\n[z]\nx=\xd6\xd0",
         gbk + "[test]\r\nk=1\r\n; \xb1\xb8\xd7\xa2\r\n[z]\nx=\xd6\xd0"},
        {"a key appended to its section", gbk + "[test]\r\nother=\xd6\xd0\r\n\r\n[z]\nx=1\n",
         gbk + "[test]\r\nother=\xd6\xd0\r\nk=1\r\n\r\n[z]\nx=1\n"},
        {"a section appended after a last line without an end", gbk + "[z]\nx=\xd6\xd0",
         gbk + "[z]\nx=\xd6\xd0\r\n[test]\r\nk=1"},
        {"a byte order mark before the section", "\xef\xbb\xbf[test]\nk=old\n", "\xef\xbb\xbf[test]\nk=1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.before);
        IniFile ini(path);
        ini.setValue("test", "k", "1");
        ini.save();
        EXPECT_EQ(read(), c.after);
        // Reading the saved file back checks that the kept bytes around the key do not hide it.
        EXPECT_EQ(IniFile(path).value("test", "k"), "1");
    }
}
