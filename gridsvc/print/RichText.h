// A block of formatted text as the print-out's text blocks need it: paragraphs
// aligned left, centred or right, made of runs with a font face, a character
// set, a size and bold. It is read from and written as RTF (RtfFormat.h).
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

struct RichRun {
    QString text;
    QString face = QStringLiteral("Arial");
    int charset = 0;       // 0 western, 134 GB2312
    int halfPoints = 20;   // font size in half points
    bool bold = false;
    bool sameFormat(const RichRun &other) const
    {
        return face == other.face && charset == other.charset && halfPoints == other.halfPoints && bold == other.bold;
    }
    bool operator==(const RichRun &) const = default;
};

enum class RichAlignment { Left, Center, Right };

struct RichParagraph {
    RichAlignment alignment = RichAlignment::Left;
    // At least one run: an empty paragraph keeps the format of its line in one
    // run without text.
    std::vector<RichRun> runs;
    QString text() const;
    bool operator==(const RichParagraph &) const = default;
};

struct RichText {
    std::vector<RichParagraph> paragraphs;

    // One line per paragraph.
    QStringList lines() const;
    int lineCount() const { return int(lines().size()); }
    bool operator==(const RichText &) const = default;

    // Plain text: one paragraph per line, in the given format.
    static RichText FromPlainText(const QString &text, const RichRun &format = {});
};

// Search texts and their replacements, applied to a text block before it is
// printed. Each search ignores letter case; a replacement takes the format of
// the text it replaces, and the search goes on after it, so a replacement that
// contains its own search text is replaced once.
class Substitutes {
public:
    // Pairs of search text and replacement. A list of odd length, or a pair with
    // an empty search text, throws AppError and leaves the substitutes as they were.
    void set(const QStringList &pairs);
    bool isEmpty() const { return m_pairs.empty(); }
    void applyTo(RichText &text) const;

private:
    std::vector<std::pair<QString, QString>> m_pairs;
};
