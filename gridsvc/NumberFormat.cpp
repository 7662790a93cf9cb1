/*
 * Formats a number by a pattern of up to three sections separated by ';': positive, negative,
 * zero. Apply picks the section. layoutOf parses it into literal prefix and suffix plus digit
 * rules: '0' is a forced digit, '#' an optional one, '.' the point, ',' the thousands separator.
 * digitsOf renders the absolute value. Apply then adds a minus sign unless the negative section
 * was chosen. Quoted text is literal throughout.
 */
#include "gridsvc/NumberFormat.h"

#include <QStringList>
#include <cmath>

namespace NumberFormat {
namespace {
// Quote characters stay in each section for layoutOf to strip, and a ';' inside quotes does not
// split. Example: "#,##0.00;(#,##0.00)" gives two sections. An empty pattern gives one empty
// section.
QStringList sectionsOf(const QString &pattern)
{
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << QString();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

// One section laid out: the literal text around the digits and how the digits look.
struct Layout {
    QString prefix, suffix;
    int integerZeros = 0;  // integer digits always shown
    int decimals = 0;      // decimals at most
    int fixedDecimals = 0; // decimals always shown
    bool thousands = false;
    bool hasDigits = false;  // false: the section is literal text only
};

// Example: "#,##0.00" gives thousands, one integer zero, two decimals and two fixed decimals.
// "0.0#" gives two decimals with one fixed. A '#' before the point counts toward nothing, and a
// ',' anywhere turns on thousands.
Layout layoutOf(const QString &section)
{
    Layout layout;
    bool inDigits = false, afterDigits = false, afterPoint = false;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inDigits ? layout.suffix : layout.prefix) += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (!isPlaceholder(c)) {
            (inDigits ? layout.suffix : layout.prefix) += c;
            // Marks a literal that follows placeholders, so a later placeholder drops the suffix
            // gathered so far.
            afterDigits = inDigits;
            continue;
        }
        if (afterDigits) // a literal between placeholders is left out
            layout.suffix.clear();
        inDigits = layout.hasDigits = true;
        afterDigits = false;
        if (c == u',') {
            layout.thousands = true;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (afterPoint) {
            ++layout.decimals;
            if (c == u'0')
                layout.fixedDecimals = layout.decimals;
        } else if (c == u'0') {
            ++layout.integerZeros;
        }
    }
    return layout;
}

QString digitsOf(const Layout &layout, double magnitude)
{
    // Example: layout "#,##0.0#" with 1234.5 gives "1234.50", then "1,234", then the fraction is
    // cut to "5", giving "1,234.5".
    const QString fixed = QString::number(magnitude, 'f', layout.decimals);
    const qsizetype point = fixed.indexOf(u'.');
    QString integer = point < 0 ? fixed : fixed.left(point);
    QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    // With no '0' before the point, a zero integer part vanishes: "#.00" formats 0.5 as ".50".
    if (integer == u"0" && layout.integerZeros == 0)
        integer.clear();
    integer = integer.rightJustified(layout.integerZeros, u'0');
    if (layout.thousands)
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, u',');
    while (fraction.size() > layout.fixedDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.isEmpty() ? integer : integer + u'.' + fraction;
}

bool showsNonZero(const QString &digits)
{
    for (const QChar c : digits)
        if (c >= u'1' && c <= u'9')
            return true;
    return false;
}
} // namespace

QString Apply(const QString &pattern, double value)
{
    const QStringList sections = sectionsOf(pattern);
    QString section = sections[0];
    bool signShown = true;
    // An empty or missing negative or zero section falls back to the first section.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        signShown = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    const Layout layout = layoutOf(section);
    // A section without placeholders is all prefix, since inDigits never turns on.
    if (!layout.hasDigits)
        return layout.prefix;
    const QString digits = digitsOf(layout, std::fabs(value));
    // The minus sign needs a visible nonzero digit: -0.004 with "0.00" gives "0.00".
    const bool minus = signShown && value < 0 && showsNonZero(digits);
    return (minus ? QStringLiteral("-") : QString()) + layout.prefix + digits + layout.suffix;
}

} // namespace NumberFormat
