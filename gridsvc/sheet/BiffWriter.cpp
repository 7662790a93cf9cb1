/*
 * Builds BIFF records byte by byte, little-endian, in one string buffer: a 16-bit id, a 16-bit
 * data length, then the data, where cell records begin with row, column and format index. Each
 * record method appends one record and flushes once the buffer reaches 64 KiB; flush() writes out
 * what remains, so a stream ends with eof() and then flush().
 */
#include "gridsvc/sheet/BiffWriter.h"

#include "platform/AppError.h"

#include <QIODevice>
#include <cstring>

namespace {
enum : uint16_t {
    kBof = 0x0809,
    kCodePage = 0x0042,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kRk = 0x027E,
    kEof = 0x000A,
};
enum : uint16_t {
    kVersion = 0x0000,
    kWorksheet = 0x0010,
    kCellXf = 0,
    kBlankXf = 0x0017,
};
constexpr size_t kBlockSize = 1 << 16;
} // namespace

BiffWriter::BiffWriter(QIODevice &device) : m_device(device) { m_buffer.reserve(kBlockSize + kMaxLabelBytes + 64); }

void BiffWriter::put16(uint16_t value)
{
    m_buffer.push_back(char(value & 0xFF));
    m_buffer.push_back(char(value >> 8));
}

void BiffWriter::put32(uint32_t value)
{
    put16(uint16_t(value & 0xFFFF));
    put16(uint16_t(value >> 16));
}

void BiffWriter::header(uint16_t id, uint16_t length)
{
    put16(id);
    put16(length);
}

// Rows and columns go to the file as their low 16 bits.
void BiffWriter::cellStart(uint16_t id, uint16_t length, int row, int column, uint16_t xf)
{
    header(id, length);
    put16(uint16_t(row));
    put16(uint16_t(column));
    put16(xf);
}

void BiffWriter::bof()
{
    header(kBof, 8);
    put16(kVersion);
    put16(kWorksheet);
    put16(0); // build
    put16(0); // year
    flushWhenFull();
}

void BiffWriter::codePage(uint16_t codePage)
{
    header(kCodePage, 2);
    put16(codePage);
    flushWhenFull();
}

void BiffWriter::eof()
{
    header(kEof, 0);
    flushWhenFull();
}

bool BiffWriter::label(int row, int column, const QString &text)
{
    const size_t start = m_buffer.size();
    // Both the record's length and the text's length go in as zero here and are patched after the
    // text is trimmed.
    cellStart(kLabel, 0, row, column, kCellXf);
    put16(0);
    const size_t textStart = m_buffer.size();
    m_encoder.append(text, m_buffer);
    const size_t encoded = m_buffer.size() - textStart;
    // Trims the encoded text to at most kMaxLabelBytes without splitting a character, so 8 +
    // length fits 16 bits: 65527 text bytes give 65535.
    const size_t length = Cp936Encoder::wholeCharacters(m_buffer.data() + textStart, encoded, kMaxLabelBytes);
    m_buffer.resize(textStart + length);
    // The two lengths are known only now.
    const uint16_t dataLength = uint16_t(8 + length);
    m_buffer[start + 2] = char(dataLength & 0xFF);
    m_buffer[start + 3] = char(dataLength >> 8);
    // The text's length fills the two bytes that put16(0) reserved just before it.
    m_buffer[textStart - 2] = char(length & 0xFF);
    m_buffer[textStart - 1] = char(length >> 8);
    flushWhenFull();
    // True only when bytes were dropped.
    return length < encoded;
}

void BiffWriter::number(int row, int column, double value)
{
    cellStart(kNumber, 14, row, column, kCellXf);
    uint64_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    // The double's raw bits, low 32 first, as the little-endian record needs.
    put32(uint32_t(bits & 0xFFFFFFFFu));
    put32(uint32_t(bits >> 32));
    flushWhenFull();
}

void BiffWriter::integer(int row, int column, int64_t value)
{
    // A value outside 30 bits, such as 2^29, goes as an 8-byte NUMBER instead.
    if (value < kMinRk || value > kMaxRk)
        return number(row, column, double(value));
    // Example: 5 is written as 5 << 2 | 2 = 22; the kMinRk..kMaxRk range keeps the sign intact
    // after the shift.
    cellStart(kRk, 10, row, column, kCellXf);
    // Bit 1: an integer; bit 0 clear: not divided by 100.
    put32((uint32_t(int32_t(value)) << 2) | 2u);
    flushWhenFull();
}

void BiffWriter::blank(int row, int column)
{
    cellStart(kBlank, 6, row, column, kBlankXf);
    flushWhenFull();
}

void BiffWriter::flushWhenFull()
{
    if (m_buffer.size() >= kBlockSize)
        flush();
}

void BiffWriter::flush()
{
    // A short write is not yet a failure: the next attempt either goes on or
    // fails with the system's reason (disk full, file too large, ...).
    const char *data = m_buffer.data();
    qint64 left = qint64(m_buffer.size());
    while (left > 0) {
        const qint64 written = m_device.write(data, left);
        if (written <= 0)
            throw AppError(m_device.errorString());
        data += written;
        left -= written;
    }
    // Cleared only after every byte is written; a throw leaves the buffer as it was.
    m_buffer.clear();
}
