// What the shopkeeper can set about a print-out of a grid: the options, the four
// margins with their unit, the face every grid font is printed in, the title.
#pragma once
#include <QStringList>
#include <QtGlobal>

enum class TPrintDBGridOption : unsigned {
    pghFitGridToPageWidth = 1u << 0, // shrink a grid wider than the page to its width
    pghColored = 1u << 1,            // print background colours
    pghRowAutoStretch = 1u << 2,     // rows grow to show wrapped cell text
    pghFitingByColWidths = 1u << 3,  // fit by narrowing columns rather than scaling
    pghOptimalColWidths = 1u << 4,   // each column as wide as its widest text
};

class PrintOptions {
public:
    constexpr PrintOptions() = default;
    constexpr PrintOptions(std::initializer_list<TPrintDBGridOption> options)
    {
        for (TPrintDBGridOption option : options)
            m_bits |= unsigned(option);
    }
    constexpr bool has(TPrintDBGridOption option) const { return m_bits & unsigned(option); }
    constexpr void set(TPrintDBGridOption option, bool on)
    {
        m_bits = on ? (m_bits | unsigned(option)) : (m_bits & ~unsigned(option));
    }
    constexpr unsigned bits() const { return m_bits; }
    constexpr bool operator==(const PrintOptions &) const = default;

private:
    unsigned m_bits = 0;
};

// The margins' unit: with MM the values are centimetres, with Inches inches.
enum class TMeasureUnits { MM, Inches };

// Margins in ten-thousandths of the unit (2.0 is 20000).
struct TPageParams {
    qint64 BottomMargin = 20000;
    qint64 LeftMargin = 20000;
    qint64 RightMargin = 20000;
    qint64 TopMargin = 20000;
    bool operator==(const TPageParams &) const = default;
};

namespace PrintMargins {
// The margins converted when the unit changes: ×0.3937 to inches, ×2.54 to
// centimetres, kept to four decimals.
TPageParams Converted(const TPageParams &margins, TMeasureUnits from, TMeasureUnits to);
// Reads a margin as typed ("2", "1.5"): a decimal number, not negative, kept to
// four decimals. Anything else throws AppError with a message for the user.
qint64 FromText(const QString &text);
// The margin as a plain decimal number ("2", "1.25").
QString ToText(qint64 margin);
// Refuses margins that are negative, with a message for the user.
void Check(const TPageParams &margins);
} // namespace PrintMargins

struct PrintSettings {
    PrintOptions options;
    TPageParams margins;
    TMeasureUnits units = TMeasureUnits::MM;
    QString printFontName; // empty: each font keeps its own face
    QStringList title;
};
