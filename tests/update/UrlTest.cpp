#include "tests/support/QtPrinters.h"
#include "update/Url.h"

#include <gtest/gtest.h>

TEST(CrackUrl, SplitsAnAddressIntoItsParts)
{
    const UrlParts full = CrackUrl("https://us%40er:p%3Aw@Host.example:8443/a/b%20c.exe?x=1&y=%20#frag");
    EXPECT_TRUE(full.valid);
    EXPECT_EQ(full.scheme, "https");
    EXPECT_EQ(full.host, "Host.example");
    EXPECT_EQ(full.port, 8443);
    EXPECT_EQ(full.userName, "us@er");
    EXPECT_EQ(full.password, "p:w");
    EXPECT_EQ(full.path, "/a/b c.exe");
    EXPECT_EQ(full.extra, "?x=1&y=%20");

    const UrlParts bare = CrackUrl("www.brenlow.com/update.txt");
    EXPECT_TRUE(bare.valid);
    EXPECT_EQ(bare.scheme, "http");
    EXPECT_EQ(bare.host, "www.brenlow.com");
    EXPECT_EQ(bare.port, 80);

    const UrlParts v6 = CrackUrl("HTTPS://[::1]/x");
    EXPECT_TRUE(v6.valid);
    EXPECT_EQ(v6.scheme, "https");
    EXPECT_EQ(v6.host, "::1");
    EXPECT_EQ(v6.port, 443);

    const UrlParts file = CrackUrl("file:///tmp/info%20file.txt");
    EXPECT_TRUE(file.valid);
    EXPECT_EQ(file.host, "");
    EXPECT_EQ(file.path, "/tmp/info file.txt");
}

TEST(CrackUrl, RefusesWhatIsNoUsableAddress)
{
    const QString longHost(257, u'h');
    const QString longPath = "/" + QString(2048, u'p');
    for (const QString &bad : {QString("http://"), QString("https://:443/x"), QString("http://h:0/"),
                               QString("http://h:65536/"), QString("http://h:8o/"), QString("http://[::1/"),
                               QString("1http://h/"), QString("ht tp://h/"), QString("://h/"), QString(""),
                               "http://" + longHost + "/", "http://h" + longPath})
        EXPECT_FALSE(CrackUrl(bad).valid) << bad.toStdString();
    EXPECT_TRUE(CrackUrl("http://" + QString(256, u'h') + "/").valid);
    EXPECT_EQ(UrlHostName("http://"), "");
    EXPECT_EQ(UrlHostName("https://www.brenlow.com:8443/x"), "www.brenlow.com");
}

TEST(UrlFileName, IsTheLastDecodedPathSegmentWithoutTheQuery)
{
    const struct {
        const char *address;
        const char *name;
    } cases[] = {
        {"https://h/a/b%20c.exe?x=1", "b c.exe"},
        {"https://h/app.exe#part/two", "app.exe"},
        {"https://h/a%2Fb", "a/b"},
        {"https://h/a%5Cb", "a\\b"},
        {"https://h/dir/", ""},
        {"https://h", ""},
        {"https://h?x=/y.exe", ""},
        {"https://h/%2e%2e", ".."},
        {"app.exe", "app.exe"},
        {"folder/app.exe?v=2", "app.exe"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UrlFileName(c.address), QString::fromUtf8(c.name)) << c.address;
}
