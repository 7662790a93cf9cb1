/*
 * Builds the grid from a table view, a title header whose sections are the columns, a model over
 * the dataset and a footer bar, and keeps them in step. Column widths are held twice: m_baseWidths
 * keeps the widths asked for by the caller or the user, and fitColumns stretches the visible
 * sections from them through ColumnFit to fill the viewport. The m_fitting flag, raised around the
 * grid's own resizes, skips any fit started meanwhile and keeps those resizes from counting as a
 * user's drag. The current row follows the dataset and the dataset follows the selection, with
 * m_syncing stopping the echo. Footer changes, viewport resizes and scrollbar range changes all
 * lead back to fitColumns.
 */
#include "gridsvc/DBGrid.h"

#include "gridsvc/ColumnFit.h"
#include "gridsvc/DBGridSumList.h"
#include "gridsvc/FooterBar.h"
#include "gridsvc/GridModel.h"
#include "gridsvc/TitleHeader.h"
#include "store/Dataset.h"
#include "store/DataSource.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
constexpr int kTitleHeight = 18;
constexpr int kIndicatorWidth = 12;

// Every width the grid stores passes through here, so 0 or a negative width becomes 1 and 20000
// becomes kMaxColumnWidth.
int saneWidth(int width) { return std::clamp(width, 1, DBGrid::kMaxColumnWidth); }
} // namespace

DBGrid::DBGrid(QWidget *parent)
    : QWidget(parent), m_view(new QTableView(this)), m_titles(new TitleHeader(m_view)),
      m_model(new GridModel(this)), m_footer(new FooterBar(this)), m_sumList(new DBGridSumList(*this)),
      m_footerColor(255, 179, 179)
{
    // The view takes all spare height (stretch 1); the footer sits under it at the fixed height
    // that applyRowHeight sets.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    // Titles, rows and footer are painted in the grid's own light colours, so their
    // text stays black whatever colours the windows around the grid take.
    QPalette ownText;
    ownText.setColor(QPalette::WindowText, Qt::black);
    ownText.setColor(QPalette::Text, Qt::black);
    setPalette(ownText);

    m_view->setObjectName(QStringLiteral("Rows"));
    m_view->setHorizontalHeader(m_titles);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setShowGrid(true);
    m_view->setFrameShape(QFrame::Box);
    m_view->setWordWrap(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The header is handed pointers, not copies, so later changes to the model's columns or to
    // m_markers reach it without another call.
    m_titles->setColumns(&m_model->columns());
    m_titles->setMarkers(&m_markers);
    m_titles->setFixedHeight(kTitleHeight);
    // This minimum is also the floor used by leastWidth and by the over-full case in fitColumns.
    m_titles->setMinimumSectionSize(8);

    QHeaderView *indicator = m_view->verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setFixedWidth(kIndicatorWidth);
    indicator->setDefaultAlignment(Qt::AlignCenter);
    applyRowHeight();

    connect(m_titles, &QHeaderView::sectionClicked, this, &DBGrid::onTitleClicked);
    const auto repaintFooter = [this] { m_footer->update(); };
    // A resize counts as the user's only while the mouse is down on the titles and the grid is not
    // resizing sections itself; eventFilter turns it into new base widths on release.
    connect(m_titles, &QHeaderView::sectionResized, this, [this] {
        if (m_titlePressed && !m_fitting)
            m_userResized = true;
        m_footer->update();
    });
    connect(m_titles, &QHeaderView::sectionMoved, this, repaintFooter);
    connect(m_titles, &QHeaderView::geometriesChanged, this, repaintFooter);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
    // A vertical scrollbar that appears or goes changes the viewport's width, so the columns are
    // fitted again.
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &DBGrid::fitColumns);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::refreshFooter);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DBGrid::refreshFooter);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DBGrid::refreshFooter);
    connect(m_model, &GridModel::currentRecordChanged, this, &DBGrid::syncCurrentRow);
    // A footer may show a field of the current record.
    connect(m_model, &GridModel::currentRecordChanged, this, &DBGrid::refreshFooter);
    // While syncCurrentRow moves the selection, m_syncing keeps this from sending the dataset back
    // the move it has just reported.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_syncing && current.isValid() && dataset())
                    dataset()->moveTo(current.row());
            });
    connect(m_view, &QAbstractItemView::clicked, this, [this] { emit cellClick(); });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { emit cellDoubleClick(); });
    // Viewport resizes and tool tips come through the filter, and title presses show when a
    // section resize is a user's drag.
    m_view->viewport()->installEventFilter(this);
    m_titles->viewport()->installEventFilter(this);
}

DBGrid::~DBGrid()
{
    // The parts go on signalling while the widget destroys them, when the grid is
    // no longer there to take the signals.
    for (QObject *part : findChildren<QObject *>())
        part->disconnect(this);
}

void DBGrid::setDataSource(DataSource *source)
{
    // Removes every connection from the old source to the sum list, which is the datasetChanged
    // hook made below, so a replaced source no longer steers the totals.
    if (DataSource *previous = m_model->dataSource())
        disconnect(previous, nullptr, m_sumList, nullptr);
    m_model->setDataSource(source);
    m_sumList->setDataset(source ? source->dataset() : nullptr);
    if (source)
        connect(source, &DataSource::datasetChanged, m_sumList,
                [this, source] { m_sumList->setDataset(source->dataset()); });
}

Dataset *DBGrid::dataset() const { return m_model->dataset(); }

void DBGrid::setColumns(const std::vector<GridColumn> &columns, const std::vector<int> &baseWidths)
{
    // Widths and markers first: the new columns are fitted as soon as they are there.
    m_markers.assign(columns.size(), SortMarker::smNone);
    // Columns beyond the given widths start at 64; given widths beyond the columns are ignored.
    m_baseWidths.assign(columns.size(), 64);
    for (size_t i = 0; i < std::min(columns.size(), baseWidths.size()); ++i)
        m_baseWidths[i] = saneWidth(baseWidths[i]);
    m_model->setColumns(columns);
    for (size_t i = 0; i < columns.size(); ++i)
        m_titles->resizeSection(int(i), m_baseWidths[i]);
    fitColumns();
    // Last, because it reads the new columns' footers; when the totals are recounted,
    // sumListChanged leads to refreshFooter and a refit for the footers' needed widths.
    m_sumList->takeFootersFromColumns();
}

int DBGrid::columnCount() const { return int(m_model->columns().size()); }
const GridColumn &DBGrid::column(int index) const { return m_model->columns()[size_t(index)]; }
int DBGrid::columnPosition(int index) const { return m_titles->visualIndex(index); }
int DBGrid::columnAt(int position) const { return m_titles->logicalIndex(position); }

void DBGrid::moveColumn(int index, int position)
{
    m_titles->moveSection(m_titles->visualIndex(index), position);
}

int DBGrid::columnWidth(int index) const
{
    // A hidden column reports its base width, which setColumnVisible gives back to the section
    // when it shows again.
    return isColumnVisible(index) ? m_titles->sectionSize(index) : m_baseWidths[size_t(index)];
}

void DBGrid::setColumnWidth(int index, int width)
{
    width = saneWidth(width);
    // With auto-fit on, a visible column's base is not set directly: the section is resized and
    // takeWidthsAsBase takes all visible widths as bases and refits. Example: two columns of 100
    // in a 200 viewport, column 0 set to 150, give bases 150 and 100 and fitted widths 120 and 80
    // when least widths allow.
    if (!m_autoFit || !isColumnVisible(index))
        m_baseWidths[size_t(index)] = width;
    if (!isColumnVisible(index))
        return;
    // Raised so that this resize is not taken for a user's drag.
    m_fitting = true;
    m_titles->resizeSection(index, width);
    m_fitting = false;
    takeWidthsAsBase();
}

bool DBGrid::isColumnVisible(int index) const { return !m_titles->isSectionHidden(index); }

void DBGrid::setColumnVisible(int index, bool visible)
{
    // Any fit started while the section is hidden, or shown and sized, is skipped, so fitColumns
    // below runs once on the final state.
    m_fitting = true;
    m_titles->setSectionHidden(index, !visible);
    if (visible)
        m_titles->resizeSection(index, m_baseWidths[size_t(index)]);
    m_fitting = false;
    fitColumns();
    // The footer cells follow the visible columns, so the footer refits and repaints.
    refreshFooter();
}

SortMarker DBGrid::sortMarker(int index) const { return m_markers[size_t(index)]; }

void DBGrid::setSortMarker(int index, SortMarker marker)
{
    // Setting smNone clears only this column; any other marker first clears all of them, so at
    // most one column is marked.
    if (marker != SortMarker::smNone)
        std::fill(m_markers.begin(), m_markers.end(), SortMarker::smNone);
    m_markers[size_t(index)] = marker;
    m_titles->viewport()->update();
}

void DBGrid::onTitleClicked(int column)
{
    // The owner sorts first, seeing the marker as it was; then the marker moves on.
    emit titleClick(column);
    // smNone and smUp go to smDown, and smDown goes to smUp, so a click never clears the marker.
    const SortMarker next = m_markers[size_t(column)] == SortMarker::smDown ? SortMarker::smUp : SortMarker::smDown;
    setSortMarker(column, next);
}

void DBGrid::setAutoFitColWidths(bool on)
{
    if (on == m_autoFit)
        return;
    m_autoFit = on;
    // Keeps the resizes below from refitting or being taken for a drag before every visible column
    // is handled.
    m_fitting = true;
    // Hidden columns keep their width as it is.
    for (int i = 0; i < columnCount(); ++i) {
        if (!isColumnVisible(i))
            continue;
        // Switching on takes the widths on screen as those to stretch from; switching off puts
        // back the widths the stretch started from.
        if (on)
            m_baseWidths[size_t(i)] = m_titles->sectionSize(i);
        else
            m_titles->resizeSection(i, m_baseWidths[size_t(i)]);
    }
    m_fitting = false;
    // Returns at once when switching off.
    fitColumns();
}

void DBGrid::takeWidthsAsBase()
{
    // With auto-fit off the section widths already are the base widths.
    if (!m_autoFit)
        return;
    for (int i = 0; i < columnCount(); ++i)
        if (!m_titles->isSectionHidden(i))
            m_baseWidths[size_t(i)] = m_titles->sectionSize(i);
    fitColumns();
}

void DBGrid::fitColumns()
{
    if (!m_autoFit || m_fitting)
        return;
    // Columns are gathered in visual order, so ColumnFit's running-total rounding runs along the
    // columns as they appear.
    const int available = m_view->viewport()->width();
    std::vector<int> visible;
    for (int position = 0; position < columnCount(); ++position)
        if (const int i = columnAt(position); !m_titles->isSectionHidden(i))
            visible.push_back(i);
    // No room or no visible column leaves the sections as they are.
    if (available <= 0 || visible.empty())
        return;
    std::vector<ColumnFit::Column> fit;
    // Summed in 64 bits, so many wide footers cannot overflow the comparison with the width.
    qint64 leastTotal = 0;
    for (int i : visible) {
        fit.push_back({m_baseWidths[size_t(i)], leastWidth(i)});
        leastTotal += fit.back().least;
    }
    // When the footers cannot all show whole, none widens: they show that they are cut off.
    if (leastTotal > available)
        for (ColumnFit::Column &column : fit)
            column.least = m_titles->minimumSectionSize();
    const std::vector<int> widths = ColumnFit::Widths(fit, available);
    // The resizes below must neither start another fit nor count as a user's drag.
    m_fitting = true;
    for (size_t k = 0; k < visible.size(); ++k)
        m_titles->resizeSection(visible[k], widths[k]);
    m_fitting = false;
}

int DBGrid::leastWidth(int index) const
{
    // The header minimum (8, set in the constructor) unless the footer text needs more.
    return std::max(m_titles->minimumSectionSize(), m_footer->neededWidth(index));
}

void DBGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

bool DBGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport can change width while the grid keeps its size, so its resizes refit too.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    // Returning true only when cut-off text was shown lets every other tool tip fall through to
    // the hint set by setHint.
    if (watched == m_view->viewport() && event->type() == QEvent::ToolTip
        && showCutOffText(*static_cast<QHelpEvent *>(event)))
        return true;
    if (watched == m_titles->viewport()) {
        // A border dragged by the user sets that width; the others then make room.
        if (event->type() == QEvent::MouseButtonPress) {
            // m_titlePressed marks the span in which sectionResized comes from the user.
            m_titlePressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_titlePressed = false;
            // Queued, so the base widths are taken from the event loop after the header has
            // handled this release; std::exchange clears the flag for the next drag.
            if (std::exchange(m_userResized, false))
                QMetaObject::invokeMethod(this, &DBGrid::takeWidthsAsBase, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

int DBGrid::cellTextMargin() const
{
    // As the item view lays out a cell's text.
    return m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
}

bool DBGrid::showCutOffText(const QHelpEvent &help)
{
    const QModelIndex index = m_view->indexAt(help.pos());
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = m_view->visualRect(index);
    // The room for text is the cell width less the margin on both sides, as the view lays the text
    // out.
    const int room = cell.width() - 2 * cellTextMargin();
    // An empty spot or text that fits returns false, so the event goes on to the widget's own tool
    // tip.
    if (!index.isValid() || QFontMetricsF(m_view->font()).horizontalAdvance(text) <= room)
        return false;
    QToolTip::showText(help.globalPos(), text, m_view->viewport(), cell);
    return true;
}

void DBGrid::syncCurrentRow(int position)
{
    if (position < 0)
        return;
    m_syncing = true;
    // The current column is kept; with no current index the row is selected from column 0.
    const int column = std::max(0, m_view->currentIndex().column());
    const QModelIndex index = m_model->index(position, column);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
    m_syncing = false;
}

int DBGrid::dataRowHeight() const
{
    // An explicit row height overrides the line count.
    if (m_rowHeight > 0)
        return m_rowHeight;
    const int lines = std::max(1, m_rowLines);
    // One line is the font height plus 3, at least 18; each further line adds that less 3.
    // Example: a font height of 20 gives 23 for one line and 23*3-6 = 63 for three, capped at
    // kMaxRowHeight.
    return std::min(kMaxRowHeight, std::max(18, fontMetrics().height() + 3) * lines - (lines - 1) * 3);
}

void DBGrid::setRowHeight(int height)
{
    // 0 is kept and means the automatic height.
    m_rowHeight = std::clamp(height, 0, kMaxRowHeight);
    applyRowHeight();
}

void DBGrid::setRowLines(int lines)
{
    m_rowLines = std::clamp(lines, 0, kMaxRowLines);
    applyRowHeight();
}

void DBGrid::applyRowHeight()
{
    m_view->verticalHeader()->setDefaultSectionSize(dataRowHeight());
    m_view->verticalHeader()->setMinimumSectionSize(std::min(dataRowHeight(), 8));
    // The footer is one line high whatever the rows' height or line count.
    m_footer->setFixedHeight(std::max(18, fontMetrics().height() + 3));
}

void DBGrid::setHint(const QString &hint)
{
    m_model->setHint(hint);
    // A tool tip and status tip come from the widget under the mouse, so the hint goes on every
    // part.
    for (QWidget *part : {static_cast<QWidget *>(m_view), m_view->viewport(), static_cast<QWidget *>(m_titles),
                          static_cast<QWidget *>(m_footer)}) {
        part->setToolTip(hint);
        part->setStatusTip(hint);
    }
}

void DBGrid::setFooterColor(const QColor &color)
{
    m_footerColor = color;
    refreshFooter();
}

QString DBGrid::footerText(int index) const { return m_sumList->footerText(index); }

void DBGrid::refreshFooter()
{
    // Fitted first, because a changed footer text can change its column's leastWidth.
    fitColumns();
    m_footer->update();
}
