#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Ini : testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath("layout.ini");

    void write(const QByteArray &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray read()
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
} // namespace

TEST_F(Ini, NamesIgnoreLetterCaseAndValuesLoseTheirBlanksAndQuotes)
{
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
    ini.eraseSection("TEST");
    ini.save();
    EXPECT_EQ(read(), "[a]\nx=1\n[b]\nz=3\n");
}
