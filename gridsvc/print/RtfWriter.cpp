// Writing the text blocks as RTF.
#include "gridsvc/print/CodePage.h"
#include "gridsvc/print/RtfFormat.h"
#include "platform/AppError.h"

#include <QIODevice>

namespace RtfFormat {
namespace {
// Faces are listed per charset, so the same face in two charsets gets two table entries.
struct FontKey {
    QString face;
    int charset;
    bool operator==(const FontKey &) const = default;
};

QByteArray escapedBytes(const QByteArray &bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        const uchar u = uchar(c);
        if (c == '\\' || c == '{' || c == '}')
            out += '\\' + QByteArray(1, c);
        else if (u < 0x20 || u >= 0x80)
            out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

// Each character in the font's code page when it has it, otherwise as \u with
// "?" for readers that do not know \u.
QByteArray encodedText(const QString &text, int codePage)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\t') {
            // The space ends the control word, so a following letter is not read as part of it.
            out += "\\tab ";
            continue;
        }
        // A surrogate pair is encoded together, so the code page sees the whole character.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (const std::optional<QByteArray> bytes = CodePage::Encode(codePage, character)) {
            out += escapedBytes(*bytes);
        } else {
            for (const QChar unit : character)
                out += "\\u" + QByteArray::number(qint16(unit.unicode())) + '?';
        }
        i += length - 1;
    }
    return out;
}
} // namespace

QByteArray Write(const RichText &text, int codePage)
{
    std::vector<FontKey> fonts;
    // Font numbers are assigned in order of first use. The font table is therefore built only
    // after the body has been written.
    auto fontIndex = [&](const RichRun &run) {
        const FontKey key{run.face, run.charset};
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == key)
                return int(i);
        fonts.push_back(key);
        return int(fonts.size()) - 1;
    };
    QByteArray body;
    for (const RichParagraph &paragraph : text.paragraphs) {
        body += "\\pard";
        if (paragraph.alignment == RichAlignment::Center)
            body += "\\qc";
        else if (paragraph.alignment == RichAlignment::Right)
            body += "\\qr";
        for (const RichRun &run : paragraph.runs) {
            // Every run restates bold, font and size, so no run depends on the run before it. The
            // trailing space ends \fs, so text that starts with a digit is not read as part of the
            // number.
            body += run.bold ? "\\b" : "\\b0";
            body += "\\f" + QByteArray::number(fontIndex(run)) + "\\fs" + QByteArray::number(run.halfPoints) + ' ';
            const int runPage = CodePage::OfCharset(run.charset);
            body += encodedText(run.text, runPage ? runPage : codePage);
        }
        // \pard resets the alignment for each paragraph, so left alignment needs no word.
        body += "\\par\r\n";
    }
    // \deff0 makes the default font the first one used in the body.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg" + QByteArray::number(codePage) + "\\deff0{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        const int fontPage = CodePage::OfCharset(fonts[i].charset);
        out += "{\\f" + QByteArray::number(int(i)) + "\\fnil\\fcharset" + QByteArray::number(fonts[i].charset) + ' '
               + encodedText(fonts[i].face, fontPage ? fontPage : codePage) + ";}";
    }
    out += "}\r\n\\viewkind4\\uc1" + body + "}\r\n";
    return out;
}

void Save(const RichText &text, QIODevice &device, int codePage)
{
    const QByteArray bytes = Write(text, codePage);
    // A short write counts as a failure.
    if (device.write(bytes) != bytes.size())
        throw AppError(kSaveFailed);
}
} // namespace RtfFormat
