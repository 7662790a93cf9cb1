/*
 * Converts text between byte strings and QString for numbered code pages through iconv, naming
 * each code page "CP" followed by its number. OfCharset maps the charset numbers it lists to code
 * page numbers and every other to 0. Decode and Encode each open a converter for a single call and
 * close it on return.
 */
#include "gridsvc/print/CodePage.h"

#include <cerrno>
#include <iconv.h>

namespace CodePage {
namespace {
// Owns one iconv handle and closes it only if opening succeeded, which iconv_open reports by
// returning (iconv_t)-1.
struct Converter {
    Converter(const char *to, const char *from) : handle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (handle != iconv_t(-1))
            iconv_close(handle);
    }
    iconv_t handle;
};

// For example, 1252 gives "CP1252".
QByteArray nameOf(int codePage) { return "CP" + QByteArray::number(codePage); }
} // namespace

int OfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 238: return 1250;
    // 0 is not named by any case; a converter for "CP0" is then asked for like any other.
    default: return 0;
    }
}

QString Decode(int codePage, const QByteArray &bytes)
{
    Converter converter("UTF-16LE", nameOf(codePage).constData());
    if (converter.handle == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QString result;
    // The buffer is reused on each pass; when it fills, iconv stops, the part done is appended,
    // and the loop converts the rest.
    QByteArray out(bytes.size() * 2 + 8, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char *outPtr = out.data();
        size_t outLeft = size_t(out.size());
        const size_t done = iconv(converter.handle, &in, &inLeft, &outPtr, &outLeft);
        // Bytes written divided by two gives the characters produced: with a 14-byte buffer and 8
        // left, 6 bytes make 3 characters.
        result += QString(reinterpret_cast<const QChar *>(out.constData()), (out.size() - qsizetype(outLeft)) / 2);
        // An invalid or truncated sequence becomes one replacement character; that one byte is
        // skipped and conversion resumes.
        if (done == size_t(-1) && (errno == EILSEQ || errno == EINVAL)) {
            result += QChar::ReplacementCharacter;
            ++in;
            --inLeft;
        }
    }
    return result;
}

std::optional<QByteArray> Encode(int codePage, const QString &text)
{
    Converter converter(nameOf(codePage).constData(), "UTF-16LE");
    if (converter.handle == iconv_t(-1))
        return std::nullopt;
    char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.constData()));
    size_t inLeft = size_t(text.size()) * 2;
    QByteArray out(text.size() * 4 + 8, Qt::Uninitialized);
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    // Any character the code page cannot hold, or output that does not fit the buffer, makes the
    // whole encoding fail.
    if (iconv(converter.handle, &in, &inLeft, &outPtr, &outLeft) == size_t(-1))
        return std::nullopt;
    // Trimmed to the bytes iconv actually wrote.
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}
} // namespace CodePage
