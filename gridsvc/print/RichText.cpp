/*
 * Builds plain views of rich text, turns plain text into rich text, and keeps and applies the
 * substitute pairs. A paragraph's text is its runs' texts joined, and lines() gives one such
 * string per paragraph. set checks the whole list before it replaces any pair. applyTo tries each
 * pair in turn on every paragraph and rewrites each match inside the runs through replaceIn, so
 * the replacement keeps the run format.
 */
#include "gridsvc/print/RichText.h"

#include "platform/AppError.h"

QString RichParagraph::text() const
{
    QString result;
    for (const RichRun &run : runs)
        result += run.text;
    return result;
}

QStringList RichText::lines() const
{
    QStringList result;
    for (const RichParagraph &paragraph : paragraphs)
        result << paragraph.text();
    return result;
}

RichText RichText::FromPlainText(const QString &text, const RichRun &format)
{
    RichText result;
    QString plain = text;
    // Windows line ends become single breaks first, so "a\r\nb" gives the paragraphs "a" and "b"
    // with no stray "\r". A trailing break still yields a last empty paragraph: "a\n" gives "a"
    // and "".
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &line : plain.split(u'\n')) {
        RichRun run = format;
        run.text = line;
        // Each line, even an empty one, gets exactly one run, which keeps the rule that a
        // paragraph has at least one run.
        result.paragraphs.push_back({RichAlignment::Left, {run}});
    }
    return result;
}

void Substitutes::set(const QStringList &pairs)
{
    if (pairs.size() % 2 != 0)
        throw AppError(QStringLiteral("Substitutes come in pairs of search text and replacement"));
    // Pairs are checked into a local list, so a throw partway through leaves m_pairs unchanged.
    std::vector<std::pair<QString, QString>> checked;
    for (qsizetype i = 0; i < pairs.size(); i += 2) {
        if (pairs[i].isEmpty())
            throw AppError(QStringLiteral("A substitute needs a text to search for"));
        checked.emplace_back(pairs[i], pairs[i + 1]);
    }
    m_pairs = std::move(checked);
}

namespace {
// Replaces the characters [at, at + length) of a paragraph by `replacement` in
// the format of the run holding the first of them.
void replaceIn(RichParagraph &paragraph, qsizetype at, qsizetype length, const QString &replacement)
{
    // start is the offset of the current run within the paragraph's text. It advances by each
    // run's length before the edit, so positions in later runs are still measured against the
    // unchanged text.
    qsizetype start = 0;
    bool inserted = false;
    for (RichRun &run : paragraph.runs) {
        const qsizetype end = start + run.text.size();
        const qsizetype from = std::max(at, start);
        const qsizetype to = std::min(at + length, end);
        if (from < to) {
            QString kept = run.text;
            kept.remove(from - start, std::max<qsizetype>(0, to - from));
            // Only the first run touched gets the replacement. Example: with the runs "ab" and
            // "cd" and at=1, length=2, the runs become "a"+replacement and "d".
            if (!inserted) {
                kept.insert(from - start, replacement);
                inserted = true;
            }
            run.text = kept;
        }
        start = end;
    }
}
} // namespace

void Substitutes::applyTo(RichText &text) const
{
    for (const auto &[search, replacement] : m_pairs) {
        for (RichParagraph &paragraph : text.paragraphs) {
            qsizetype at = 0;
            // The text is rebuilt on every pass because the runs have changed. Moving at past the
            // inserted text stops the search from finding the replacement itself: for the search
            // "d" and the replacement "dd", "d" becomes "dd" and the search resumes at 2.
            while ((at = paragraph.text().indexOf(search, at, Qt::CaseInsensitive)) >= 0) {
                replaceIn(paragraph, at, search.size(), replacement);
                at += replacement.size();
            }
        }
    }
}
