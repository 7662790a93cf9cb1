// Measuring and drawing the text of a printed cell in one font: wrapped at
// word boundaries (or anywhere in a word too long for the cell), with lines a
// line spacing apart. Most cells fit on one line, which a sum of cached glyph
// advances tells without laying the text out; wrapped heights are cached by
// width and text.
#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>

class QPainter;

class CellText {
public:
    explicit CellText(const QFont &font);

    const QFont &font() const { return m_font; }
    int lineSpacing() const { return m_lineSpacing; }
    // Height of one line without the leading below it.
    int lineHeight() const { return m_lineHeight; }
    int leading() const { return m_lineSpacing - m_lineHeight; }
    // Whether a text too wide for its width goes on in further lines.
    enum class Wrap { None, AtWords };
    // Lines the text takes in this width (1 without wrapping; 1 for no text).
    int lineCount(const QString &text, int width, Wrap wrap) const;
    // Draws the text from the top of the rectangle, clipped to it.
    void draw(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment, Wrap wrap) const;

private:
    bool fitsOnOneLine(const QString &text, int width) const;
    int laidOutLines(const QString &text, int width) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    int m_lineSpacing;
    int m_lineHeight;
    // Caches only: measuring gives the same answer with or without them.
    mutable QHash<char16_t, qreal> m_advances;
    mutable QHash<QPair<int, QString>, int> m_wrapped;
};
