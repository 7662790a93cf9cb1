#include "gridsvc/TDBGridToExcel.h"

#include "gridsvc/BiffWriter.h"
#include "gridsvc/DBGrid.h"
#include "gridsvc/ExportProgressWindow.h"
#include "gridsvc/GridModel.h"
#include "gridsvc/SheetLayout.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Desktop.h"
#include "platform/MessageBoxes.h"
#include "platform/NumberText.h"
#include "store/Dataset.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScopeGuard>
#include <cmath>

namespace {
constexpr int kTitleColumn = 3;
constexpr int kSecondColumn = 5;

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

// A number field keeps its number. The engine holds a column as text once any of
// its values is no number; those values stay readable as text.
void writeField(BiffWriter &writer, int row, int column, const Dataset &dataset, int position, int field)
{
    if (field == SheetLayout::kBlankField || dataset.isNull(position, field)) {
        writer.blank(row, column);
        return;
    }
    const FieldKind kind = dataset.fieldInfo(field).kind;
    if (kind == FieldKind::Integer || kind == FieldKind::Float) {
        const QVariant value = dataset.value(position, field);
        if (kind == FieldKind::Integer && value.typeId() == QMetaType::LongLong)
            return writer.integer(row, column, value.toLongLong());
        const std::optional<double> number = value.typeId() == QMetaType::QString
            ? NumberText::ToDouble(value.toString())
            : std::optional<double>(value.toDouble());
        if (number) {
            const bool whole = *number == std::trunc(*number) && std::abs(*number) < 9.0e18;
            if (kind == FieldKind::Integer && whole)
                return writer.integer(row, column, int64_t(*number));
            return writer.number(row, column, *number);
        }
    }
    writer.label(row, column, GridModel::displayText(dataset, position, field));
}
} // namespace

TDBGridToExcel::TDBGridToExcel() = default;
TDBGridToExcel::~TDBGridToExcel() = default;

void TDBGridToExcel::ExportGrid()
{
    const Dataset *dataset = m_grid ? m_grid->dataset() : nullptr;
    if (!dataset || !dataset->isActive() || dataset->recordCount() == 0 || isBlank(m_fileName))
        return;
    const SheetLayout layout = SheetLayout::FromGrid(*m_grid);
    if (!fitsOnSheet(layout, dataset->recordCount()) || !mayReplaceExistingFile())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cleanUp = qScopeGuard([this] {
        m_progress.reset();
        QGuiApplication::restoreOverrideCursor();
    });
    if (m_showProgress)
        showProgressWindow(dataset->recordCount());
    writeFile(layout, *dataset);
    m_progress.reset();
    Desktop::Open(QUrl::fromLocalFile(m_fileName));
}

int TDBGridToExcel::titleLineRows() const
{
    const bool dateLine = !isBlank(m_beginDate) || !isBlank(m_endDate);
    return dateLine ? 3 : 2;
}

bool TDBGridToExcel::fitsOnSheet(const SheetLayout &layout, int records) const
{
    const int footerRows = 1;
    const int fit = BiffWriter::kLastRow + 1 - titleLineRows() - layout.headingRows - footerRows;
    if (records <= fit)
        return true;
    MessageBoxes::Ask({QStringLiteral("提示"),
                       QStringLiteral("记录太多，无法导出：当前有 %1 条记录，一张工作表最多只能放下 %2 条。"
                                      "请先用快速查询缩小范围，再导出。")
                           .arg(records)
                           .arg(std::max(0, fit)),
                       QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok});
    return false;
}

bool TDBGridToExcel::mayReplaceExistingFile() const
{
    if (!QFileInfo::exists(m_fileName))
        return true;
    return MessageBoxes::Ask({QStringLiteral("提示"),
                              QStringLiteral("已存在文件（") + m_fileName + QStringLiteral("），是否覆盖？"),
                              QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        == QMessageBox::Yes;
}

// The sheet goes to a temporary file beside the target, which replaces the target
// only once it is complete: a failed export leaves any old file as it was.
void TDBGridToExcel::writeFile(const SheetLayout &layout, const Dataset &dataset)
{
    QSaveFile file(m_fileName);
    try {
        if (!file.open(QIODevice::WriteOnly))
            throw AppError(file.errorString());
        BiffWriter writer(file);
        writeSheet(writer, layout, dataset);
        writer.flush();
        if (!file.commit())
            throw AppError(file.errorString());
    } catch (const AppError &error) {
        throw AppError(QStringLiteral("导出失败，无法写入文件（%1）：%2").arg(m_fileName, error.text()));
    }
}

void TDBGridToExcel::writeSheet(BiffWriter &writer, const SheetLayout &layout, const Dataset &dataset)
{
    writer.bof();
    writer.codePage(kCodePage);
    int row = writeTitleLines(writer);
    row = writeHeadings(writer, layout, row);
    row = writeRecords(writer, layout, dataset, row);
    writeFooters(writer, layout, row);
    writer.eof();
}

int TDBGridToExcel::writeTitleLines(BiffWriter &writer) const
{
    writer.label(0, kTitleColumn, m_titleName);
    int row = 1;
    if (titleLineRows() == 3) {
        if (!isBlank(m_beginDate))
            writer.label(row, 0, m_beginDate);
        if (!isBlank(m_endDate))
            writer.label(row, kSecondColumn, m_endDate);
        ++row;
    }
    writer.label(row, 0, QStringLiteral("制表人：") + m_userName);
    writer.label(row, kSecondColumn, QStringLiteral("制表时间：") + DateText::FromDateTime(Clock::Now()));
    return row + 1;
}

int TDBGridToExcel::writeHeadings(BiffWriter &writer, const SheetLayout &layout, int row) const
{
    for (int part = 0; part < layout.headingRows; ++part, ++row)
        for (size_t column = 0; column < layout.headings.size(); ++column)
            writer.label(row, int(column), layout.headings[column].value(part));
    return row;
}

int TDBGridToExcel::writeRecords(BiffWriter &writer, const SheetLayout &layout, const Dataset &dataset, int row)
{
    // Read by position: the dataset's current record, and so the grid, stay where they are.
    const int records = dataset.recordCount();
    const int cells = int(layout.recordFields.size());
    for (int position = 0; position < records; ++position, ++row) {
        for (int column = 0; column < cells; ++column)
            writeField(writer, row, column, dataset, position, layout.recordFields[size_t(column)]);
        if (m_progress)
            m_progress->setPosition(position + 1);
    }
    return row;
}

void TDBGridToExcel::writeFooters(BiffWriter &writer, const SheetLayout &layout, int row) const
{
    for (qsizetype column = 0; column < layout.footers.size(); ++column)
        writer.label(row, int(column), layout.footers[column]);
}

void TDBGridToExcel::showProgressWindow(int records)
{
    if (m_progress)
        return;
    m_progress = std::make_unique<ExportProgressWindow>(records);
    m_progress->showNow();
}
