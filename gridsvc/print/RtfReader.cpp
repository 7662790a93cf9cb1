// Reading the RTF subset of the text blocks.
#include "gridsvc/print/CodePage.h"
#include "gridsvc/print/RtfFormat.h"
#include "platform/AppError.h"

#include <QHash>

namespace RtfFormat {
namespace {
// An entry of the font table, keyed by font number in m_fonts. Its charset chooses the code page
// for the font's text.
struct FontEntry {
    QString face;
    int charset = 0;
};

// Where a group's bytes go. A pushed group copies its parent, so Skip holds for every nested group
// too.
enum class Destination { Text, FontTable, Skip };

// What a group inherits from the one around it.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1;
    // The default is 24 half points. \plain returns to this size, and so does an \fs that has no
    // positive number.
    int halfPoints = 24;
    bool bold = false;
    int skipAfterUnicode = 1;
};

// Nesting deeper than this fails with kLoadFailed, which keeps the group stack bounded.
constexpr int kDeepestGroup = 256;

class Reader {
public:
    explicit Reader(const QByteArray &bytes) : m_in(bytes) {}

    RichText read()
    {
        while (m_at < m_in.size()) {
            const char c = m_in[m_at++];
            if (c == '{') {
                if (m_groups.size() >= kDeepestGroup)
                    fail();
                // A new group starts as a copy of its parent's state. The first group starts from
                // the defaults.
                m_groups.push_back(m_groups.empty() ? GroupState{} : m_groups.back());
            } else if (c == '}') {
                closeGroup();
                // Closing the outermost group ends the document. Any bytes after it are only
                // checked below.
                if (m_groups.empty())
                    break;
            } else if (c == '\\') {
                controlWord();
            } else if (c != '\r' && c != '\n') {
                addByte(c);
            }
        }
        // After the document's last brace only blanks (and the stored end byte) may follow.
        for (; m_at < m_in.size(); ++m_at)
            if (!std::isspace(uchar(m_in[m_at])) && m_in[m_at] != '\0')
                fail();
        // An unclosed group means unbalanced braces and fails.
        if (!m_groups.empty())
            fail();
        // The groups are all closed here, so finishParagraph skips flushRun: each group's text was
        // already flushed when it closed. Text after the last \par becomes a paragraph only if it
        // is non-empty.
        finishParagraph(Closing::DocumentEnd);
        return std::move(m_text);
    }

private:
    [[noreturn]] static void fail() { throw AppError(kLoadFailed); }
    GroupState &state()
    {
        if (m_groups.empty())
            fail();
        return m_groups.back();
    }

    void closeGroup()
    {
        if (m_groups.empty())
            fail();
        // Closing the font table ends an entry that had no ';'. After a ';' the id is already -1,
        // so nothing is added twice.
        if (m_groups.back().destination == Destination::FontTable)
            finishFontEntry();
        // Text typed inside the group is flushed before the pop, so it keeps the group's format.
        flushRun();
        m_groups.pop_back();
    }

    void controlWord()
    {
        if (m_at >= m_in.size())
            fail();
        const char c = m_in[m_at];
        if (!std::isalpha(uchar(c))) {
            ++m_at;
            controlSymbol(c);
            return;
        }
        const qsizetype start = m_at;
        while (m_at < m_in.size() && std::isalpha(uchar(m_in[m_at])))
            ++m_at;
        const QByteArray word = m_in.mid(start, m_at - start);
        bool hasNumber = false;
        int number = 0;
        const qsizetype numberStart = m_at;
        // The sign counts toward the 10-character limit. "9999999999" overflows int and fails, a
        // lone "-" also fails, and digits past the limit are read as text.
        if (m_at < m_in.size() && (m_in[m_at] == '-' || std::isdigit(uchar(m_in[m_at])))) {
            ++m_at;
            while (m_at < m_in.size() && std::isdigit(uchar(m_in[m_at])) && m_at - numberStart < 10)
                ++m_at;
            bool ok = false;
            number = m_in.mid(numberStart, m_at - numberStart).toInt(&ok);
            if (!ok)
                fail();
            hasNumber = true;
        }
        // A single space ends a control word and is dropped. Any other delimiter stays in the
        // stream.
        if (m_at < m_in.size() && m_in[m_at] == ' ')
            ++m_at;
        apply(word, hasNumber ? number : -1, hasNumber);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        // \'hh is a raw byte in the font's code page, decoded later with its neighbours.
        case '\'': {
            if (m_at + 2 > m_in.size())
                fail();
            bool ok = false;
            const int value = m_in.mid(m_at, 2).toInt(&ok, 16);
            if (!ok)
                fail();
            m_at += 2;
            addByte(char(value));
            break;
        }
        case '\\': case '{': case '}':
            addByte(c);
            break;
        case '~':
            addChar(QChar(0xA0));
            break;
        // The rest of the group is dropped, unless a later destination word in it sets another
        // destination.
        case '*':
            state().destination = Destination::Skip;
            break;
        case '\r': case '\n':
            paragraphEnd();
            break;
        default: // optional hyphens and the like print nothing
            break;
        }
    }

    void apply(const QByteArray &word, int number, bool hasNumber)
    {
        GroupState &s = state();
        // Control words not handled below are ignored.
        if (word == "fonttbl") {
            s.destination = Destination::FontTable;
        } else if (word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict"
                   || word == "header" || word == "footer" || word == "object") {
            s.destination = Destination::Skip;
        } else if (word == "f") {
            // In the font table \fN starts entry N. In text it switches font, and the text so far
            // stays in the old font.
            if (s.destination == Destination::FontTable)
                m_fontId = number;
            else
                setFormat([&] { s.font = number; });
        } else if (word == "fcharset") {
            m_fontCharset = number;
        } else if (word == "ansicpg") {
            m_codePage = number;
        } else if (word == "fs") {
            // Example: \fs7000 gives 3276, while \fs0 or a bare \fs gives 24.
            setFormat([&] { s.halfPoints = hasNumber && number > 0 ? std::min(number, 3276) : 24; });
        } else if (word == "b") {
            // \b and \bN with N≠0 turn bold on, and \b0 turns it off.
            setFormat([&] { s.bold = !hasNumber || number != 0; });
        } else if (word == "plain") {
            setFormat([&] {
                s.bold = false;
                s.halfPoints = 24;
                s.font = m_defaultFont;
            });
        } else if (word == "deff") {
            m_defaultFont = number;
        } else if (word == "pard") {
            // Alignment belongs to the reader, not to the group state, so it outlives the group.
            // The value set last before a paragraph ends applies to the whole paragraph.
            m_alignment = RichAlignment::Left;
        } else if (word == "qc") {
            m_alignment = RichAlignment::Center;
        } else if (word == "qr") {
            m_alignment = RichAlignment::Right;
        } else if (word == "ql" || word == "qj") {
            m_alignment = RichAlignment::Left;
        } else if (word == "par" || word == "line") {
            paragraphEnd();
        } else if (word == "tab") {
            addChar(u'\t');
        } else if (word == "uc") {
            s.skipAfterUnicode = std::clamp(number, 0, 4);
        } else if (word == "u") {
            addChar(QChar(char16_t(number < 0 ? number + 65536 : number)));
            skipFallback(s.skipAfterUnicode);
        }
    }

    template <typename Change> void setFormat(Change change)
    {
        // Flushing first keeps the text so far in the format it was typed in.
        flushRun();
        change();
    }

    // The characters a reader that knows \u skips after it.
    void skipFallback(int count)
    {
        // A fallback character is either a plain byte or a four-byte \'hh escape. Braces and other
        // control words are never counted as fallback, so they are not swallowed.
        for (; count > 0 && m_at < m_in.size(); --count) {
            if (m_in[m_at] == '\\' && m_at + 3 < m_in.size() && m_in[m_at + 1] == '\'')
                m_at += 4;
            else if (m_in[m_at] == '{' || m_in[m_at] == '}' || m_in[m_at] == '\\')
                return;
            else
                ++m_at;
        }
    }

    void addByte(char c)
    {
        const GroupState &s = state();
        if (s.destination == Destination::FontTable) {
            if (c == ';')
                finishFontEntry();
            else
                m_fontBytes += c;
        } else if (s.destination == Destination::Text) {
            // Text bytes wait undecoded. Consecutive \'hh bytes of a multi-byte code page are then
            // decoded together as one character.
            m_bytes += c;
        }
    }

    void addChar(QChar c)
    {
        if (state().destination == Destination::FontTable) {
            // Pending bytes are decoded first, so they keep their place before the character.
            decodeFontName();
            m_fontName += c;
        } else if (state().destination == Destination::Text) {
            decodeBytes();
            m_pending += c;
        }
    }

    void decodeFontName()
    {
        m_fontName += CodePage::Decode(codePageOf(m_fontCharset), m_fontBytes);
        m_fontBytes.clear();
    }

    void finishFontEntry()
    {
        decodeFontName();
        if (m_fontId >= 0)
            m_fonts.insert(m_fontId, {m_fontName.trimmed(), m_fontCharset});
        m_fontId = -1;
        m_fontCharset = 0;
        m_fontName.clear();
    }

    // The charset's own code page is used when CodePage::OfCharset gives a non-zero value,
    // otherwise the document's \ansicpg.
    int codePageOf(int charset) const
    {
        const int fromCharset = CodePage::OfCharset(charset);
        return fromCharset ? fromCharset : m_codePage;
    }

    void decodeBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const FontEntry font = m_fonts.value(state().font);
        m_pending += CodePage::Decode(codePageOf(font.charset), m_bytes);
        m_bytes.clear();
    }

    // The text typed so far in the current format becomes a run.
    void flushRun()
    {
        if (m_groups.empty() || m_groups.back().destination != Destination::Text)
            return;
        decodeBytes();
        const GroupState &s = m_groups.back();
        // A font number missing from the table gives Arial with charset 0.
        const FontEntry font = m_fonts.value(s.font, {QStringLiteral("Arial"), 0});
        RichRun run{m_pending, font.face, font.charset, s.halfPoints, s.bold};
        m_pending.clear();
        // The format at the end of a paragraph stays as its last run, text or not.
        if (!m_runs.empty() && m_runs.back().text.isEmpty())
            m_runs.pop_back();
        // Neighbouring text in the same format, such as text split by a group, merges into one
        // run.
        if (!m_runs.empty() && m_runs.back().sameFormat(run))
            m_runs.back().text += run.text;
        else
            m_runs.push_back(run);
    }

    void paragraphEnd()
    {
        // \par inside the font table or a skipped group ends no paragraph.
        if (state().destination != Destination::Text)
            return;
        finishParagraph(Closing::ParagraphMark);
    }

    // A paragraph mark keeps its paragraph even when empty; the document's end
    // keeps the last one only when it holds text.
    enum class Closing { ParagraphMark, DocumentEnd };
    void finishParagraph(Closing closing)
    {
        if (!m_groups.empty())
            flushRun();
        bool hasText = false;
        for (const RichRun &run : m_runs)
            hasText = hasText || !run.text.isEmpty();
        if (closing == Closing::ParagraphMark || hasText)
            m_text.paragraphs.push_back({m_alignment, m_runs.empty() ? std::vector<RichRun>{RichRun{}} : m_runs});
        m_runs.clear();
    }

    // A reference, so the bytes must outlive the Reader. Read uses it only within one expression.
    const QByteArray &m_in;
    qsizetype m_at = 0;
    std::vector<GroupState> m_groups;
    QHash<int, FontEntry> m_fonts;
    // The font entry being read. -1 means no \f has been seen for it yet.
    int m_fontId = -1;
    int m_fontCharset = 0;
    QByteArray m_fontBytes;
    QString m_fontName;
    int m_codePage = 1252;
    int m_defaultFont = 0;
    RichAlignment m_alignment = RichAlignment::Left;
    // m_bytes holds text bytes not yet decoded. m_pending holds the decoded text of the run being
    // built.
    QByteArray m_bytes;
    QString m_pending;
    std::vector<RichRun> m_runs;
    RichText m_text;
};
} // namespace

RichText Read(const QByteArray &bytes)
{
    // Input without the RTF header is read as UTF-8 plain text.
    if (!bytes.startsWith("{\\rtf"))
        return RichText::FromPlainText(QString::fromUtf8(bytes));
    return Reader(bytes).read();
}
} // namespace RtfFormat
