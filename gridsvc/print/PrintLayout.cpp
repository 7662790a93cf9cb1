/*
 * Lays out one print-out of a grid a step at a time. The constructor checks the margins, copies
 * the columns and look, derives the page geometry and the cell, title and footer fonts in dots,
 * and with optimal widths on seeds each column from its caption. step first measures one row per
 * call for optimal widths, then builds the frame once, then passes each call to the PagePlanner.
 * The planner calls back through rowHeight and rowTaken, and rowTaken accumulates the record count
 * and column sums that the footer rows print.
 */
#include "gridsvc/print/PrintLayout.h"

#include "gridsvc/FixedPoint.h"
#include "gridsvc/print/PrintFonts.h"
#include "platform/AppError.h"

#include <QFontInfo>

namespace {
// A grid font of screen pixels as a font in dots, in the print face when one is set.
QFont printFont(const QFont &screen, const QString &printFace, double scale)
{
    // With no print face set, the first of the screen font's families is used, or family() when
    // that list is empty.
    const QString face = printFace.isEmpty() ? screen.families().value(0, screen.family()) : printFace;
    // A font sized in points is first turned into screen pixels at 96 dpi, then scaled to page
    // dots like a pixel-sized font.
    const int pixels = screen.pixelSize() > 0 ? screen.pixelSize() : PrintFonts::PixelsFromPoints(screen.pointSizeF(), 96);
    return PrintFonts::Font(face, PrintFonts::PixelsFromScreen(pixels, scale), screen.bold());
}

QFont pageTextFont(const TPageText &text, const QString &printFace, int dpi)
{
    // Page header and footer text goes from points straight to device dots, bypassing the screen
    // scale, and is never bold.
    return PrintFonts::Font(printFace.isEmpty() ? text.fontFace : printFace,
                            PrintFonts::PixelsFromPoints(text.fontPoints, dpi));
}

// The part of a caption after the last "|" (the part above belongs to a group).
QString ownCaption(const QString &title) { return title.section(u'|', -1); }

// At 600 dpi lineGap is 30 dots and secondLineGap 20.
int lineGap(int dpi) { return dpi / 20; }
int secondLineGap(int dpi) { return dpi / 30; }
} // namespace

// m_records is read once here; later row changes do not alter it, and isCurrent reports them
// through the saved change count.
PrintLayout::PrintLayout(std::shared_ptr<const PrintedGrid> grid, PrintJob job, const PageDevice &device)
    : m_grid(std::move(grid)), m_job(std::move(job)), m_changeCount(m_grid->changeCount()),
      m_records(m_grid->rowCount())
{
    // Runs first, so negative margins throw before the columns are read or any geometry is
    // derived.
    PrintMargins::Check(m_job.settings.margins);
    m_frame.columns = m_grid->columns();
    if (m_frame.columns.empty())
        throw AppError(PrintRefusal::kNoColumn);
    m_frame.device = device;
    m_frame.look = m_grid->look();
    m_frame.options = m_job.settings.options;
    m_frame.geometry = PageGeometry::Of(device, m_frame.look.screenDpiX, m_frame.look.screenDpiY,
                                        m_job.settings.margins, m_job.settings.units);
    const QString &face = m_job.settings.printFontName;
    // All three grid fonts use the vertical scale only.
    const double scale = m_frame.geometry.scaleY;
    m_frame.cells.emplace(printFont(m_frame.look.font, face, scale));
    m_frame.titles.emplace(printFont(m_frame.look.titleFont, face, scale));
    m_frame.footers.emplace(printFont(m_frame.look.footerFont, face, scale));
    m_sums.assign(m_frame.columns.size(), FixedPoint::Amount());
    if (m_frame.options.has(TPrintDBGridOption::pghOptimalColWidths)) {
        // Each column starts at 10 dots and is raised to its caption width plus both horizontal
        // paddings; growOptimalWidths then raises it per row.
        m_optimalWidths.assign(m_frame.columns.size(), 10);
        const int margins = 2 * m_frame.geometry.hpad;
        for (size_t c = 0; c < m_frame.columns.size(); ++c) {
            const int caption = int(QFontMetricsF(m_frame.titles->font())
                                        .horizontalAdvance(ownCaption(m_frame.columns[c].title)));
            m_optimalWidths[c] = std::max(m_optimalWidths[c], caption + margins);
        }
    }
}

PrintLayout::~PrintLayout() = default;

bool PrintLayout::isCurrent() const { return m_grid->isOpen() && m_grid->changeCount() == m_changeCount; }

// Rows below m_records are records; the footer rows follow, so row m_records is the first footer
// row.
int PrintLayout::rowCount() const { return m_records + m_grid->footerRowCount(); }

const std::vector<PagePlan> &PrintLayout::pages() const
{
    // Before buildFrame there is no planner, and a static empty list stands in.
    static const std::vector<PagePlan> none;
    return m_planner ? m_planner->pages() : none;
}

int PrintLayout::finishedPages() const { return m_planner ? m_planner->finishedPages() : 0; }

// Phases in order: one optimal-width row per call until records and footer rows are all measured,
// one call that builds the frame and planner, then planner steps. The call that completes the
// planner already returns false.
bool PrintLayout::step()
{
    if (!m_optimalWidths.empty() && m_optimalRow < rowCount()) {
        growOptimalWidths(m_optimalRow++);
        return true;
    }
    if (!m_planner) {
        buildFrame();
        return true;
    }
    if (m_planner->done())
        return false;
    m_planner->step();
    return !m_planner->done();
}

void PrintLayout::growOptimalWidths(int row)
{
    // Footer rows are measured in the footer font, records in the cell font.
    const bool footer = row >= m_records;
    const QFontMetricsF metrics((footer ? m_frame.footers : m_frame.cells)->font());
    for (size_t c = 0; c < m_frame.columns.size(); ++c) {
        // The printed sums are added only as the pages are laid out, after this
        // pass: a footer is measured by what the grid shows in it.
        const QString text = footer ? m_frame.columns[c].footerText : m_grid->cellText(row, int(c));
        // The text width is rounded up, then both horizontal paddings are added.
        const int width = int(std::ceil(metrics.horizontalAdvance(text))) + 2 * m_frame.geometry.hpad;
        m_optimalWidths[c] = std::max(m_optimalWidths[c], width);
    }
}

// The tallest of the left, centre and right blocks sets the text height. Example at 600 dpi: two
// lines at spacing 50 give 100, plus a 30 gap gives 130, a single rule adds 30 for 160, and a
// double rule adds 30 + 20 for 180. Without text only the rule's gaps count.
int PrintLayout::measureHeaderOrFooter(const TPageText &text, const CellText &font) const
{
    int height = 0;
    for (const QStringList *lines : {&text.LeftText, &text.CenterText, &text.RightText})
        if (!lines->isEmpty())
            height = std::max(height, int(lines->size()) * font.lineSpacing());
    const int dpi = m_frame.device.dpiY;
    if (height != 0)
        height += lineGap(dpi);
    switch (text.LineType) {
    case TPageTextLineType::pcltNon: return height;
    case TPageTextLineType::pcltSingleLine: return height + lineGap(dpi);
    case TPageTextLineType::pcltDoubleLine: return height + lineGap(dpi) + secondLineGap(dpi);
    }
    // Reached only for a LineType outside the three listed.
    return height;
}

void PrintLayout::buildFrame()
{
    LayoutFrame &f = m_frame;
    const PageGeometry &g = f.geometry;
    std::vector<int> screenWidths;
    for (const PrintedColumn &column : f.columns)
        screenWidths.push_back(column.width);
    f.fit = PrintedWidths::Of(screenWidths, m_optimalWidths, g, f.options);
    // Emptying the vector also turns off the measuring branch in step, so measuring never resumes
    // after the frame is built.
    m_optimalWidths = {};

    const QString &face = m_job.settings.printFontName;
    const int dpi = f.device.dpiY;
    f.pageHeader = m_job.pageHeader;
    f.pageFooter = m_job.pageFooter;
    f.headerText.emplace(pageTextFont(f.pageHeader, face, dpi));
    f.footerText.emplace(pageTextFont(f.pageFooter, face, dpi));
    // The body's bottom edge is fit.bottom - 1, so fit.bottom itself is outside.
    QRect body(QPoint(f.fit.left, f.fit.top), QPoint(f.fit.right, f.fit.bottom - 1));
    const int headerHeight = measureHeaderOrFooter(f.pageHeader, *f.headerText);
    const int footerHeight = measureHeaderOrFooter(f.pageFooter, *f.footerText);
    // The header sits at the top of the body and the footer at its bottom; textRect is what lies
    // between them.
    f.headerRect = QRect(body.left(), body.top(), body.width(), headerHeight);
    f.footerRect = QRect(body.left(), body.bottom() + 1 - footerHeight, body.width(), footerHeight);
    f.textRect = QRect(QPoint(body.left(), body.top() + headerHeight),
                       QPoint(body.right(), body.bottom() - footerHeight));

    const CellText &cells = *f.cells;
    // A set row height or line count gives lines times spacing plus the screen height in dots;
    // otherwise the row is one line plus both vertical paddings.
    if (f.look.rowHeight > 0 || f.look.rowLines > 0)
        f.defaultRowHeight = f.look.rowLines * cells.lineSpacing() + g.dotsY(f.look.rowHeight);
    else
        f.defaultRowHeight = cells.lineHeight() + 2 * g.vpad;
    f.stretchRows = f.options.has(TPrintDBGridOption::pghRowAutoStretch);
    // Cells wrap at words when rows stretch, or when a fixed row is taller than one padded line
    // and so has room for more lines.
    const bool roomForMoreLines = f.defaultRowHeight > cells.lineHeight() + 2 * g.vpad;
    f.cellWrap = f.stretchRows || roomForMoreLines ? CellText::Wrap::AtWords : CellText::Wrap::None;

    // Captions wrap in the column width less 4 screen pixels in dots; an empty caption is measured
    // as a space, so it still takes one line.
    const int captionReduction = g.dotsX(4);
    int gridWidth = 0;
    for (size_t c = 0; c < f.columns.size(); ++c) {
        const QString caption = ownCaption(f.columns[c].title);
        const int width = f.fit.effectiveWidths[c] - captionReduction;
        const int lines = f.titles->lineCount(caption.isEmpty() ? QStringLiteral(" ") : caption, width, CellText::Wrap::AtWords);
        // The title row is as tall as the caption with the most wrapped lines, plus 10 screen
        // pixels in dots.
        f.columnTitleHeight = std::max(f.columnTitleHeight, lines * f.titles->lineSpacing() + g.dotsY(10));
        gridWidth += f.fit.effectiveWidths[c];
    }
    f.printTitle = m_job.settings.title.join(u'\n');
    if (!m_job.settings.title.isEmpty()) {
        // The title lines, joined with newlines, wrap to the grid's total width less the paddings;
        // the height adds 5 screen pixels in dots above and below, plus the font's leading.
        const int lines = f.titles->lineCount(f.printTitle, gridWidth - 2 * g.hpad, CellText::Wrap::AtWords);
        f.printTitleHeight = lines * f.titles->lineSpacing() + 2 * g.dotsY(10 / 2.0) + f.titles->leading();
    }
    // Refuses a body no wider than its two paddings, or a text area that after the titles cannot
    // hold one default row, before any page is planned.
    if (f.fit.right - f.fit.left <= 2 * g.hpad
        || f.textRect.height() - f.titlesHeight() < f.defaultRowHeight)
        throw AppError(PrintRefusal::kNoRoom);

    f.needsPageTotal = PageTextMacros::MentionsPageTotal(f.pageHeader)
                       || PageTextMacros::MentionsPageTotal(f.pageFooter);
    f.macros = PageMacros::At(m_job.moment);
    f.before = std::make_unique<TextBlockLayout>(m_job.beforeGridText, f.textRect.width(), dpi);
    f.after = std::make_unique<TextBlockLayout>(m_job.afterGridText, f.textRect.width(), dpi);
    // The planner gets the fixed heights and the line heights of the text before and after the
    // grid, and uses this layout as its RowSource.
    m_planner = std::make_unique<PagePlanner>(
        PlanFrame{.textHeight = f.textRect.height(), .titlesHeight = f.titlesHeight(), .pen = g.pen,
                  .bands = f.fit.bandCount(), .beforeLines = f.before->lineHeights(),
                  .afterLines = f.after->lineHeights()},
        *this);
}

QString PrintLayout::cellTextAt(int row, int column) const
{
    // Every footer row shows the same text per column, computed at call time from the sums so far.
    return row < m_records ? m_grid->cellText(row, column) : footerCellText(column);
}

QString PrintLayout::footerCellText(int column) const
{
    const PrintedColumn &c = m_frame.columns[size_t(column)];
    switch (c.footer) {
    // The sum covers only the records already taken, so it grows as the pages are planned.
    case PrintedFooter::Sum: return m_grid->sumText(column, m_sums[size_t(column)]);
    case PrintedFooter::Count: return QString::number(m_recordsTaken);
    case PrintedFooter::Text: return c.footerText;
    case PrintedFooter::None: return {};
    }
    return {};
}

// Starts from the default height and grows to the cell needing the most lines at its column width
// less the paddings; without stretching, lines are counted with Wrap::None.
int PrintLayout::rowHeight(int row)
{
    const LayoutFrame &f = m_frame;
    const CellText &text = *(row < m_records ? f.cells : f.footers);
    int height = f.defaultRowHeight;
    // Only a row that stretches takes its cells' wrapped lines.
    const CellText::Wrap wrap = f.stretchRows ? CellText::Wrap::AtWords : CellText::Wrap::None;
    for (size_t c = 0; c < f.columns.size(); ++c) {
        const int width = f.fit.effectiveWidths[c] - 2 * f.geometry.hpad;
        const int lines = text.lineCount(cellTextAt(row, int(c)), width, wrap);
        height = std::max(height, lines * text.lineSpacing() + 2 * f.geometry.vpad);
    }
    return height;
}

// Footer rows add nothing; each call counts one record and adds its value to every sum column for
// which the grid returns one, so each record must be taken exactly once.
void PrintLayout::rowTaken(int row)
{
    if (row >= m_records)
        return;
    ++m_recordsTaken;
    for (size_t c = 0; c < m_frame.columns.size(); ++c)
        if (m_frame.columns[c].footer == PrintedFooter::Sum)
            if (const std::optional<double> value = m_grid->sumValue(row, int(c)))
                m_sums[c] = FixedPoint::Add(m_sums[c], *value);
}
