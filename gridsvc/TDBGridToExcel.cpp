/*
 * Drives one export. ExportGrid checks the grid and file name and builds the sheet content. It
 * asks the user when the records exceed the format's row limit or the file already exists, then
 * writes through SheetFile and opens the result. m_progress holds a progress window only for the
 * length of writeFile.
 */
#include "gridsvc/TDBGridToExcel.h"

#include "gridsvc/DBGrid.h"
#include "gridsvc/ExportProgressWindow.h"
#include "gridsvc/sheet/SheetFile.h"
#include "platform/AppError.h"
#include "platform/Desktop.h"
#include "platform/MessageBoxes.h"
#include "store/Dataset.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

namespace {
// A name of spaces only counts as blank, so it stops the export as an empty name does.
bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

// Every column of the grid, left to right as the user arranged them.
std::vector<SheetColumn> shownColumns(const DBGrid &grid)
{
    std::vector<SheetColumn> columns;
    for (int position = 0; position < grid.columnCount(); ++position) {
        const int index = grid.columnAt(position);
        // Hidden columns are passed on with their visibility flag rather than dropped here.
        columns.push_back(TDBGridToExcel::SheetColumnOf(grid.column(index), grid.columnWidth(index),
                                                        grid.isColumnVisible(index)));
    }
    return columns;
}
} // namespace

TDBGridToExcel::TDBGridToExcel() = default;
TDBGridToExcel::~TDBGridToExcel() = default;

SheetColumn TDBGridToExcel::SheetColumnOf(const GridColumn &column, int width, bool visible)
{
    return {.fieldName = column.fieldName, .title = column.title, .footer = column.footer.value, .width = width,
            .visible = visible};
}

void TDBGridToExcel::ExportGrid()
{
    const Dataset *dataset = m_grid ? m_grid->dataset() : nullptr;
    // Each of these cases returns without any message to the user.
    if (!dataset || !dataset->isActive() || dataset->recordCount() == 0 || isBlank(m_fileName))
        return;
    const SheetContent content({m_titleName, m_beginDate, m_endDate, m_userName},
                               SheetLayout::FromColumns(shownColumns(*m_grid), *dataset), *dataset);
    // The row-limit check comes first, so a grid too big for the format is refused before the user
    // is asked about replacing the file.
    if (!fitsOnSheet(content) || !mayReplaceExistingFile())
        return;
    const int cutTexts = writeFile(content);
    if (cutTexts > 0)
        MessageBoxes::ShowInfo(QStringLiteral("导出已完成，但有 %1 个单元格的文字超出了一个单元格能放下的长度，已截断。")
                                   .arg(cutTexts));
    Desktop::Open(QUrl::fromLocalFile(m_fileName));
}

bool TDBGridToExcel::fitsOnSheet(const SheetContent &content) const
{
    // The row limit follows the format chosen by the file name; recordsFitting turns it into the
    // record count that the message reports.
    const int fit = content.recordsFitting(SheetFile::RowLimit(SheetFile::FormatOf(m_fileName)));
    if (content.recordCount() <= fit)
        return true;
    MessageBoxes::Ask({QStringLiteral("提示"),
                       QStringLiteral("记录太多，无法导出：当前有 %1 条记录，一张工作表最多只能放下 %2 条。"
                                      "请先用快速查询缩小范围，再导出。")
                           .arg(content.recordCount())
                           .arg(fit),
                       QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok});
    return false;
}

bool TDBGridToExcel::mayReplaceExistingFile() const
{
    if (!QFileInfo::exists(m_fileName))
        return true;
    // Only an explicit Yes allows the write; every other answer keeps the existing file.
    return MessageBoxes::Ask({QStringLiteral("提示"),
                              QStringLiteral("已存在文件（") + m_fileName + QStringLiteral("），是否覆盖？"),
                              QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        == QMessageBox::Yes;
}

int TDBGridToExcel::writeFile(const SheetContent &content)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on every exit, normal or by exception, so the progress window closes and the cursor is
    // restored even when the write throws.
    const auto cleanUp = qScopeGuard([this] {
        m_progress.reset();
        QGuiApplication::restoreOverrideCursor();
    });
    if (m_showProgress)
        showProgressWindow(content.recordCount());
    try {
        // Receives the count of records written so far; without a progress window it does nothing.
        return SheetFile::Write(m_fileName, content, [this](int records) {
            if (m_progress)
                m_progress->setPosition(records);
        });
    } catch (const AppError &error) {
        // Rethrows with the file name added to the inner error text.
        throw AppError(QStringLiteral("导出失败，无法写入文件（%1）：%2").arg(m_fileName, error.text()));
    }
}

void TDBGridToExcel::showProgressWindow(int records)
{
    // A window already open is kept rather than replaced.
    if (m_progress)
        return;
    m_progress = std::make_unique<ExportProgressWindow>(records);
    m_progress->showNow();
}
