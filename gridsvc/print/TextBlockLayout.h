// A text block laid out for the page: its paragraphs at the width of the page's
// text area, fonts sized in dots of the page, and its lines, which the pages
// share out between them.
#pragma once
#include "gridsvc/print/PagePlanner.h"
#include "gridsvc/print/RichText.h"

#include <QTextDocument>
#include <memory>
#include <vector>

class QPainter;

class TextBlockLayout {
public:
    TextBlockLayout(const RichText &text, int width, int dpi);

    // Each line's height, the space to the next line included.
    const std::vector<int> &lineHeights() const { return m_heights; }
    // Draws the slice's lines with their top at `top` on the page.
    void paint(QPainter &painter, const BlockSlice &slice, int left, int top) const;

private:
    std::unique_ptr<QTextDocument> m_document;
    std::vector<int> m_tops; // each line's top, and the document's end
    std::vector<int> m_heights;
};
