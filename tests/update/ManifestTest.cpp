// The manifest the program hands to the replacement program: what is read
// back as written, and what is refused.
#include "replacer/Manifest.h"

#include <gtest/gtest.h>

namespace {

const std::string kDigest(64, 'a');

} // namespace

TEST(Manifest, ReadsBackWhatWasWrittenNamesWithBlanksIncluded)
{
    const std::vector<ManifestEntry> entries{
        {kDigest, 104857600, "tallywick"},
        {std::string(64, '0'), 0, "read me now.txt"},
        {"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", 9223372036854775807ull, "说明 (2).txt"},
    };
    const std::string text = Manifest::Write(entries);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), kDigest + " 104857600 tallywick\n");
    EXPECT_EQ(Manifest::Read(text), entries);
}

TEST(Manifest, RefusesAnyLineThatIsNotOneEntry)
{
    const std::string cases[] = {
        "",
        kDigest + " 1 a",                     // no line feed at the end
        kDigest + " 1 a\n\n",                 // an empty line
        kDigest + " 1 a\r\n",                 // a carriage return in the name
        kDigest + "  1 a\n",
        kDigest + " 1\n",
        kDigest + " -1 a\n",
        kDigest + " +1 a\n",
        kDigest + " 01 a\n",
        kDigest + " 1x a\n",
        kDigest + " 9223372036854775808 a\n", // past a file's size
        kDigest + " 99999999999999999999 a\n",
        std::string(63, 'a') + " 1 a\n",
        std::string(64, 'A') + " 1 a\n",      // upper-case hex
        std::string(63, 'a') + "g 1 a\n",
        kDigest + " 1 ../x\n",
        kDigest + " 1 /etc/x\n",
        kDigest + " 1 a/b\n",
        kDigest + " 1 ..\n",
        kDigest + " 1 .\n",
        kDigest + " 1 a\\b\n",
        kDigest + " 1 " + std::string(201, 'n') + "\n",
        kDigest + " 1 \xff\xfe\n",            // not UTF-8
        kDigest + " 1 a\n" + kDigest + " 2 a\n", // one name twice
    };
    for (const std::string &text : cases)
        EXPECT_FALSE(Manifest::Read(text)) << text;
}
