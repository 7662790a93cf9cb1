// The page header and footer of a print-out: three texts (left, centre, right)
// with macros for the page number, the page total, the date and the time, a
// font, and a single or double separating line.
#pragma once
#include <QDate>
#include <QStringList>
#include <QTime>

enum class TPageTextLineType { pcltNon, pcltSingleLine, pcltDoubleLine };

struct TPageText {
    QStringList CenterText;
    QString fontFace = QStringLiteral("MS Sans Serif");
    int fontPoints = 8;
    QStringList LeftText;
    TPageTextLineType LineType = TPageTextLineType::pcltNon;
    QStringList RightText;

    bool isEmpty() const { return CenterText.isEmpty() && LeftText.isEmpty() && RightText.isEmpty(); }
};

// The values the macros stand for on one page.
struct PageMacros {
    int page = 1;
    int pages = 1;
    QString shortDate;
    QString longDate;
    QString time;

    // The date and time values of a run, taken once at its start.
    static PageMacros At(const QDateTime &moment);
};

namespace PageTextMacros {
// Replaces "&[Page]", "&[ShortDate]", "&[Date]", "&[LongDate]", "&[Time]" and
// "&[Pages]" in any letter case; one written with a second "&" in front stays
// as it is, both "&" included.
QString Expand(const QString &text, const PageMacros &values);
// Whether the text asks for the page total (in any letter case), which needs
// every page laid out before the first is printed.
bool MentionsPageTotal(const QString &text);
bool MentionsPageTotal(const TPageText &text);
} // namespace PageTextMacros
