/*
 * Encodes QString text to code page 936 bytes through one iconv converter per encoder, opened in
 * the constructor and closed in the destructor. append copies a leading run of ASCII directly and
 * hands the rest to appendConverted. appendConverted feeds iconv the string's UTF-16 units in the
 * machine's byte order and grows the output as needed. wholeCharacters works on bytes already
 * encoded and cuts them at a character boundary.
 */
#include "platform/Cp936Text.h"

#include "platform/AppError.h"

#include <QtEndian>
#include <cerrno>
#include <iconv.h>

namespace {
// Naming the byte order keeps iconv from looking for a byte order mark in the input.
constexpr const char *kUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

iconv_t handle(void *converter) { return static_cast<iconv_t>(converter); }
} // namespace

Cp936Encoder::Cp936Encoder() : m_converter(iconv_open("CP936", kUtf16))
{
    if (m_converter == reinterpret_cast<void *>(iconv_t(-1)))
        throw AppError(QStringLiteral("The system cannot convert text to code page 936"));
}

Cp936Encoder::~Cp936Encoder() { iconv_close(handle(m_converter)); }

void Cp936Encoder::append(const QString &text, std::string &out)
{
    const QChar *chars = text.constData();
    const qsizetype length = text.size();
    // Most ledger texts (codes, numbers, dates, mobile numbers) are plain ASCII,
    // whose bytes are the same in code page 936: copy them without iconv.
    qsizetype ascii = 0;
    while (ascii < length && chars[ascii].unicode() < 0x80)
        ++ascii;
    const size_t start = out.size();
    out.resize(start + size_t(ascii));
    for (qsizetype i = 0; i < ascii; ++i)
        out[start + size_t(i)] = char(chars[i].unicode());
    if (ascii < length)
        appendConverted(chars + ascii, size_t(length - ascii), out);
}

void Cp936Encoder::appendConverted(const QChar *text, size_t length, std::string &out)
{
    // Resets the converter's shift state before this text is converted.
    iconv(handle(m_converter), nullptr, nullptr, nullptr, nullptr);
    auto *in = reinterpret_cast<char *>(const_cast<QChar *>(text));
    size_t inLeft = length * sizeof(QChar);
    while (inLeft > 0) {
        // Two bytes per UTF-16 unit is enough for any GBK character.
        const size_t start = out.size();
        // Grows the output by the bytes still to convert, plus some slack; an E2BIG result below
        // sends the loop round to grow it again.
        out.resize(start + inLeft + 8);
        char *outPtr = out.data() + start;
        size_t outLeft = out.size() - start;
        const size_t result = iconv(handle(m_converter), &in, &inLeft, &outPtr, &outLeft);
        out.resize(size_t(outPtr - out.data()));
        if (result != size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ: a character without a GBK code; EINVAL: a lone surrogate at the end.
        out.push_back('?');
        // A surrogate pair is one character, so it is skipped as four bytes under a single "?".
        // Any other failure skips one two-byte unit.
        const bool pair = inLeft >= 4 && QChar::isHighSurrogate(qFromUnaligned<char16_t>(in))
            && QChar::isLowSurrogate(qFromUnaligned<char16_t>(in + 2));
        const size_t skip = std::min(inLeft, size_t(pair ? 4 : 2));
        in += skip;
        inLeft -= skip;
        iconv(handle(m_converter), nullptr, nullptr, nullptr, nullptr);
    }
}

size_t Cp936Encoder::wholeCharacters(const char *bytes, size_t size, size_t limit)
{
    if (size <= limit)
        return size;
    size_t end = 0;
    while (true) {
        const auto byte = static_cast<unsigned char>(bytes[end]);
        const size_t width = (byte >= 0x81 && byte <= 0xFE) ? 2 : 1;
        // With limit 2 and the bytes "a", a lead byte and its trail byte, "a" ends at 1 and the
        // pair would end at 3, so 1 is returned.
        if (end + width > limit)
            return end;
        end += width;
    }
}
