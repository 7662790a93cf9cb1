// The worksheet records byte for byte, as spreadsheet programs read them.
#include "gridsvc/sheet/BiffWriter.h"
#include "platform/AppError.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Runs one write callback against a BiffWriter over an in-memory buffer and returns every byte it
// produced; the flush is needed because the writer gathers records before writing them, so without
// it the buffer could still be empty.
QByteArray written(const std::function<void(BiffWriter &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BiffWriter writer(buffer);
    write(writer);
    writer.flush();
    return buffer.data();
}

// Turns a spaced hex table such as "0A 00 00 00" into raw bytes; the spaces are stripped first so
// each case can be written in readable pairs.
QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

struct RecordCase {
    const char *name;
    std::function<void(BiffWriter &)> write;
    const char *bytes;
};

// Each case pairs one writer call with the exact bytes it must produce, and its name becomes the
// test's name through the generator passed to the instantiation below.
const RecordCase kRecords[] = {
    {"Bof", [](BiffWriter &w) { w.bof(); }, "09 08 08 00 00 00 10 00 00 00 00 00"},
    {"Eof", [](BiffWriter &w) { w.eof(); }, "0A 00 00 00"},
    {"CodePage936", [](BiffWriter &w) { w.codePage(936); }, "42 00 02 00 A8 03"},
    {"TitleLabelInGbk", [](BiffWriter &w) { w.label(0, 3, QStringLiteral("销售统计报表")); },
     "04 02 14 00 00 00 03 00 00 00 0C 00 CF FA CA DB CD B3 BC C6 B1 A8 B1 ED"},
    {"EmptyLabel", [](BiffWriter &w) { w.label(2, 1, QString()); }, "04 02 08 00 02 00 01 00 00 00 00 00"},
    {"AsciiThenChinese", [](BiffWriter &w) { w.label(1, 0, QStringLiteral("P7型号")); },
     "04 02 0E 00 01 00 00 00 00 00 06 00 50 37 D0 CD BA C5"},
    {"CharacterOutsideTheCodePageBecomesQuestionMark",
     [](BiffWriter &w) { w.label(0, 0, QStringLiteral("笔😀x")); },
     "04 02 0C 00 00 00 00 00 00 00 04 00 B1 CA 3F 78"},
    {"Number", [](BiffWriter &w) { w.number(3, 4, 12.5); },
     "03 02 0E 00 03 00 04 00 00 00 00 00 00 00 00 00 29 40"},
    {"RkFive", [](BiffWriter &w) { w.integer(3, 4, 5); }, "7E 02 0A 00 03 00 04 00 00 00 16 00 00 00"},
    {"RkMinusOne", [](BiffWriter &w) { w.integer(3, 4, -1); }, "7E 02 0A 00 03 00 04 00 00 00 FE FF FF FF"},
    {"RkLargest", [](BiffWriter &w) { w.integer(0, 0, 536870911); },
     "7E 02 0A 00 00 00 00 00 00 00 FE FF FF 7F"},
    {"RkSmallest", [](BiffWriter &w) { w.integer(0, 0, -536870912); },
     "7E 02 0A 00 00 00 00 00 00 00 02 00 00 80"},
    {"IntegerAboveRkIsNumber", [](BiffWriter &w) { w.integer(0, 0, 536870912); },
     "03 02 0E 00 00 00 00 00 00 00 00 00 00 00 00 00 C0 41"},
    {"IntegerBelowRkIsNumber", [](BiffWriter &w) { w.integer(0, 0, -536870913); },
     "03 02 0E 00 00 00 00 00 00 00 00 00 80 00 00 00 C0 C1"},
    {"Blank", [](BiffWriter &w) { w.blank(3, 4); }, "01 02 06 00 03 00 04 00 17 00"},
    {"LastRow", [](BiffWriter &w) { w.blank(65535, 15); }, "01 02 06 00 FF FF 0F 00 17 00"},
};

class Records : public testing::TestWithParam<RecordCase> {};
} // namespace

TEST_P(Records, AreWrittenByteForByte)
{
    // Both sides are compared as spaced lowercase hex, so a mismatch prints byte pairs side by
    // side instead of raw binary.
    EXPECT_EQ(written(GetParam().write).toHex(' ').toStdString(), hex(GetParam().bytes).toHex(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(BiffWriter, Records, testing::ValuesIn(kRecords),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BiffWriter, CutsATextTooLongForOneLabelAtAWholeCharacter)
{
    // 40,000 two-byte characters do not fit the 65,527 bytes a LABEL holds; the
    // last whole character that fits ends at byte 65,526.
    const QByteArray bytes = written([](BiffWriter &w) { w.label(0, 0, QString(40000, QChar(0x7B14))); });
    // 4 header bytes plus 8 fixed bytes make the 12; 65,527 is odd, so 32,763 two-byte characters
    // fill 65,526 bytes and one more character would leave half of it behind.
    ASSERT_EQ(bytes.size(), 12 + 65526);
    // The length field is little-endian, so fe ff reads as 65,534.
    EXPECT_EQ(bytes.mid(2, 2).toHex(), "feff");  // data length 8 + 65526
    EXPECT_EQ(bytes.mid(10, 2).toHex(), "f6ff"); // text length 65526
    EXPECT_EQ(bytes.right(2).toHex(), "b1ca");
}

TEST(BiffWriter, GathersRecordsAndWritesThemInLargeBlocks)
{
    // Counts each writeData call, that is each write the writer makes to the device.
    struct CountingBuffer : QBuffer {
        int writes = 0;
        qint64 writeData(const char *data, qint64 length) override
        {
            ++writes;
            return QBuffer::writeData(data, length);
        }
    } device;
    device.open(QIODevice::WriteOnly);
    BiffWriter writer(device);
    for (int row = 0; row < 10000; ++row)
        writer.blank(row, 0);
    writer.flush();
    // Each blank record is 10 bytes, as in the Blank case, so all 10,000 must arrive whole; at
    // most three device writes shows they were sent in batches.
    EXPECT_EQ(device.data().size(), 10000 * 10);
    EXPECT_LE(device.writes, 3);
}

TEST(BiffWriter, ReportsADeviceThatRefusesTheBytes)
{
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    BiffWriter writer(readOnly);
    writer.bof();
    // bof itself must not throw; the read-only buffer's refusal surfaces only when flush writes
    // the gathered bytes.
    EXPECT_THROW(writer.flush(), AppError);
}
