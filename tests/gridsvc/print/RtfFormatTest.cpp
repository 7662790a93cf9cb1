// The text blocks' RTF: the ledger's two blocks, broken files, and writing back.
#include "gridsvc/print/RtfFormat.h"
#include "ledger/LedgerPrint.h"
#include "platform/AppError.h"
#include "tests/support/QtPrinters.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {
// Builds an expected run with its fields in RichRun order: text, face, charset, size in half
// points (28 is 14 pt) and bold.
RichRun run(const char *text, const char *face, int charset, int halfPoints, bool bold)
{
    return RichRun{QString::fromUtf8(text), QString::fromUtf8(face), charset, halfPoints, bold};
}

TEST(RtfFormat, ReadsTheReportNameInCodePage936)
{
    const RichText text = RtfFormat::Read(LedgerPrint::kBeforeGridRtf);
    ASSERT_EQ(text.paragraphs.size(), 2u);
    EXPECT_EQ(text.paragraphs[0].alignment, RichAlignment::Center);
    EXPECT_EQ(text.paragraphs[0].runs, std::vector<RichRun>{run("销 售 报 表", "Courier New", 134, 28, true)});
    EXPECT_EQ(text.paragraphs[1].alignment, RichAlignment::Left);
    // The trailing empty paragraph still carries its own font and size.
    EXPECT_EQ(text.paragraphs[1].runs, std::vector<RichRun>{run("", "MS Sans Serif", 0, 16, false)});
}

TEST(RtfFormat, ReadsTheDateLineInCodePage1252)
{
    const RichText text = RtfFormat::Read(LedgerPrint::kAfterGridRtf);
    ASSERT_EQ(text.paragraphs.size(), 2u);
    EXPECT_EQ(text.paragraphs[0].runs, std::vector<RichRun>{run("", "Arial", 0, 20, true)});
    EXPECT_EQ(text.paragraphs[1].runs,
              (std::vector<RichRun>{run("%[Today]", "Arial", 0, 16, true), run(" ", "Courier New", 0, 18, true)}));
}

TEST(RtfFormat, ReadsEscapesUnicodeAndWesternBytes)
{
    const RichText text = RtfFormat::Read(
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}{\\*\\generator Riched20;}{\\colortbl;\\red0\\green0\\blue0;}"
        "\\pard\\qr\\f0\\fs20 caf\\'e9 \\{x\\} \\\\ \\u8364? \\u-29739?\\par}");
    ASSERT_EQ(text.paragraphs.size(), 1u);
    EXPECT_EQ(text.paragraphs[0].alignment, RichAlignment::Right);
    EXPECT_EQ(text.paragraphs[0].text(), QStringLiteral("café {x} \\ € 试"));
}

class BrokenRtf : public testing::TestWithParam<const char *> {};

TEST_P(BrokenRtf, FailsToLoad)
{
    try {
        RtfFormat::Read(QByteArray(GetParam()));
        ADD_FAILURE() << "read as RTF: " << GetParam();
    } catch (const AppError &error) {
        EXPECT_EQ(error.text(), QStringLiteral("Failed to Load Stream"));
    }
}

// The cases are an unclosed group, a surplus closing brace, a non-hex escape, a truncated \'
// escape, a trailing backslash, a minus sign with no digits, and nesting hundreds of groups deep.
// Each case must throw AppError with the same text.
INSTANTIATE_TEST_SUITE_P(RtfFormat, BrokenRtf, testing::Values(
    "{\\rtf1 text", "{\\rtf1 text}}", "{\\rtf1 \\'zz}", "{\\rtf1 \\'4", "{\\rtf1 \\", "{\\rtf1 \\fs- x}",
    "{\\rtf1 {{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"
    "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"
    "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"));

TEST(RtfFormat, AnythingElseIsPlainText)
{
    // Input that does not open as RTF is split into lines on CRLF, and its braces and backslashes
    // are kept literally.
    const RichText text = RtfFormat::Read("第一行\r\n{\\b not rtf}");
    EXPECT_EQ(text.lines(), (QStringList{QStringLiteral("第一行"), QStringLiteral("{\\b not rtf}")}));
}

TEST(RtfFormat, WritesWhatItReads)
{
    for (const QByteArray &stored : {LedgerPrint::kBeforeGridRtf, LedgerPrint::kAfterGridRtf}) {
        const RichText text = RtfFormat::Read(stored);
        for (int codePage : {936, 1252})
            EXPECT_EQ(RtfFormat::Read(RtfFormat::Write(text, codePage)), text);
    }
    RichText mixed;
    mixed.paragraphs = {{RichAlignment::Right, {run("日期 € {x} \\ é\t", "宋体", 0, 24, false)}}};
    // Chinese characters, the euro sign and a tab are not all in code page 1252, yet the round
    // trip must still return them unchanged.
    EXPECT_EQ(RtfFormat::Read(RtfFormat::Write(mixed, 1252)), mixed);
}

TEST(RtfFormat, ADeviceThatFailsGivesFailedToSave)
{
    // The QBuffer is never opened, so writing to it fails and Save has to throw.
    QBuffer closed;
    try {
        RtfFormat::Save(RtfFormat::Read(LedgerPrint::kAfterGridRtf), closed);
        ADD_FAILURE() << "saved to a closed device";
    } catch (const AppError &error) {
        EXPECT_EQ(error.text(), QStringLiteral("Failed to Save Stream"));
    }
}
} // namespace
