/*
 * Lays a rich text block out in a QTextDocument at the given width and dpi, records each line's
 * top and height so pages can share lines out, and paints any run of consecutive lines at a chosen
 * spot by shifting and clipping the whole document.
 */
#include "gridsvc/print/TextBlockLayout.h"

#include "gridsvc/print/PrintFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <cmath>

namespace {
QTextCharFormat formatOf(const RichRun &run, int dpi)
{
    QTextCharFormat format;
    // Sizes are kept in half points: 21 gives 10.5 points, then turned into pixels for the page's
    // dpi.
    format.setFont(PrintFonts::Font(run.face, PrintFonts::PixelsFromPoints(run.halfPoints / 2.0, dpi), run.bold));
    format.setForeground(Qt::black);
    return format;
}

Qt::Alignment alignmentOf(RichAlignment alignment)
{
    switch (alignment) {
    case RichAlignment::Center: return Qt::AlignHCenter;
    case RichAlignment::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}
} // namespace

TextBlockLayout::TextBlockLayout(const RichText &text, int width, int dpi)
    : m_document(std::make_unique<QTextDocument>())
{
    m_document->setDocumentMargin(0);
    m_document->setUndoRedoEnabled(false);
    QTextCursor cursor(m_document.get());
    const std::vector<RichParagraph> &paragraphs = text.paragraphs;
    const size_t count = paragraphs.size();
    for (size_t i = 0; i < count; ++i) {
        const RichParagraph &paragraph = paragraphs[i];
        QTextBlockFormat block;
        block.setAlignment(alignmentOf(paragraph.alignment));
        // An empty paragraph takes a default run's format; the block's char format gives a line
        // without text a font to take its height from.
        const QTextCharFormat lineFormat = formatOf(paragraph.runs.empty() ? RichRun{} : paragraph.runs.back(), dpi);
        // The document already starts with one block, so the first paragraph takes that block over
        // instead of inserting another.
        if (i == 0) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(lineFormat);
        } else {
            cursor.insertBlock(block, lineFormat);
        }
        for (const RichRun &run : paragraph.runs)
            if (!run.text.isEmpty())
                cursor.insertText(run.text, formatOf(run, dpi));
    }
    m_document->setTextWidth(std::max(1, width));
    if (count == 0)
        return;
    QAbstractTextDocumentLayout *layout = m_document->documentLayout();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i)
            m_tops.push_back(int(std::floor(box.top() + lines->lineAt(i).y())));
    }
    // Ends the tops with the document's height, rounded up, so each height is a difference of
    // tops: tops 0, 17, 34 and end 51 give heights 17, 17, 17.
    m_tops.push_back(int(std::ceil(layout->documentSize().height())));
    for (size_t i = 0; i + 1 < m_tops.size(); ++i)
        m_heights.push_back(m_tops[i + 1] - m_tops[i]);
}

void TextBlockLayout::paint(QPainter &painter, const BlockSlice &slice, int left, int top) const
{
    // The slice runs from first up to but not including end; end may equal the line count, whose
    // entry is the document's end.
    if (slice.empty() || size_t(slice.end) >= m_tops.size())
        return;
    const int from = m_tops[size_t(slice.first)];
    const int to = m_tops[size_t(slice.end)];
    painter.save();
    painter.translate(left, top - from);
    const QRectF visible(0, from, m_document->textWidth(), to - from);
    painter.setClipRect(visible, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = visible;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}
