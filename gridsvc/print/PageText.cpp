/*
 * Expands the macros in page headers and footers, and gathers the date and time values they stand
 * for. Expand and MentionsPageTotal share one escaping rule: a macro with an '&' right before it
 * is passed over.
 */
#include "gridsvc/print/PageText.h"

#include "platform/DateText.h"

#include <QLocale>

PageMacros PageMacros::At(const QDateTime &moment)
{
    PageMacros values;
    values.shortDate = DateText::FromDate(moment.date());
    // The long date and the time follow the system locale; the short date comes from DateText.
    values.longDate = QLocale::system().toString(moment.date(), QLocale::LongFormat);
    values.time = QLocale::system().toString(moment.time(), QLocale::LongFormat);
    return values;
}

namespace PageTextMacros {
namespace {
// Only the one character before the macro is checked, so "&&[Page]" stays as written.
bool escaped(const QString &text, qsizetype at) { return at > 0 && text[at - 1] == u'&'; }
const QString kPageTotal = QStringLiteral("&[Pages]");
} // namespace

QString Expand(const QString &text, const PageMacros &values)
{
    const std::pair<QString, QString> macros[] = {
        {QStringLiteral("&[Page]"), QString::number(values.page)},
        {QStringLiteral("&[ShortDate]"), values.shortDate},
        {QStringLiteral("&[Date]"), values.shortDate},
        {QStringLiteral("&[LongDate]"), values.longDate},
        {QStringLiteral("&[Time]"), values.time},
        {kPageTotal, QString::number(values.pages)},
    };
    QString result = text;
    for (const auto &[macro, value] : macros) {
        qsizetype at = 0;
        while ((at = result.indexOf(macro, at, Qt::CaseInsensitive)) >= 0) {
            if (escaped(result, at)) {
                at += macro.size();
                continue;
            }
            result.replace(at, macro.size(), value);
            // The search resumes after the inserted value, so this macro is not expanded again
            // inside it; later entries in the list still scan the whole result.
            at += value.size();
        }
    }
    return result;
}

bool MentionsPageTotal(const QString &text)
{
    // Escaped occurrences are skipped; the first unescaped one gives true.
    for (qsizetype at = 0; (at = text.indexOf(kPageTotal, at, Qt::CaseInsensitive)) >= 0; at += kPageTotal.size())
        if (!escaped(text, at))
            return true;
    return false;
}

bool MentionsPageTotal(const TPageText &text)
{
    for (const QStringList *lines : {&text.LeftText, &text.CenterText, &text.RightText})
        if (MentionsPageTotal(lines->join(u'\n')))
            return true;
    return false;
}
} // namespace PageTextMacros
