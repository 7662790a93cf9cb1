/*
 * Writes a sheet's rows in order through a SheetWriter: title lines, heading rows, one row per
 * record, then footers, each step but the last returning the next free row. titleLineRows() sets
 * both where rows go and the budget recordsFitting() reports, and writeField() picks each record
 * cell's kind from the field's kind and its stored value.
 */
#include "gridsvc/sheet/SheetContent.h"

#include "gridsvc/sheet/SheetWriter.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/NumberText.h"
#include "store/Dataset.h"

#include <cmath>

namespace {
constexpr int kTitleColumn = 3;
constexpr int kSecondColumn = 5;
constexpr int kFooterRows = 1;

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

// A number field keeps its number. The engine holds a column as text once any of
// its values is no number; those values stay readable as text. A date field's
// dates are dates.
void writeField(SheetWriter &writer, int row, int column, const Dataset &dataset, int position, int field)
{
    if (field == SheetLayout::kBlankField || dataset.isNull(position, field)) {
        writer.blank(row, column);
        return;
    }
    const FieldKind kind = dataset.fieldInfo(field).kind;
    if (kind == FieldKind::Integer || kind == FieldKind::Float) {
        const QVariant value = dataset.value(position, field);
        // An integer field whose value comes as a 64-bit integer goes straight through; a value
        // held as text is parsed, and text that parses to no number falls through to a label.
        if (kind == FieldKind::Integer && value.typeId() == QMetaType::LongLong)
            return writer.integer(row, column, value.toLongLong());
        const std::optional<double> number = value.typeId() == QMetaType::QString
            ? NumberText::ToDouble(value.toString())
            : std::optional<double>(value.toDouble());
        if (number) {
            // Only whole values below 9e18, inside int64's range, become integers: in an integer
            // field "12" is an integer cell and "12.5" a number cell; a float field always gives a
            // number cell.
            const bool whole = *number == std::trunc(*number) && std::abs(*number) < 9.0e18;
            if (kind == FieldKind::Integer && whole)
                return writer.integer(row, column, int64_t(*number));
            return writer.number(row, column, *number);
        }
    }
    const QString text = dataset.text(position, field);
    // A date text that StoredDate cannot read stays a label.
    if (kind == FieldKind::Date)
        if (const auto date = FieldKinds::StoredDate(text))
            return writer.date(row, column, *date, DateText::FromDate(*date));
    writer.label(row, column, text);
}
} // namespace

SheetContent::SheetContent(SheetTitles titles, SheetLayout layout, const Dataset &records)
    : m_titles(std::move(titles)), m_layout(std::move(layout)), m_records(records)
{
}

int SheetContent::recordCount() const { return m_records.recordCount(); }

int SheetContent::titleLineRows() const
{
    const bool dateLine = !isBlank(m_titles.beginDate) || !isBlank(m_titles.endDate);
    return dateLine ? 3 : 2;
}

int SheetContent::recordsFitting(int rowLimit) const
{
    // Example: a 65536-row sheet with no date line and two heading rows holds 65536 - 2 - 2 - 1 =
    // 65531 records; a negative result becomes 0.
    return std::max(0, rowLimit - titleLineRows() - m_layout.headingRows - kFooterRows);
}

void SheetContent::writeTo(SheetWriter &writer, const Progress &progress) const
{
    writer.setColumnWidths(m_layout.widths);
    int row = writeTitleLines(writer);
    row = writeHeadings(writer, row);
    row = writeRecords(writer, row, progress);
    writeFooters(writer, row);
}

int SheetContent::writeTitleLines(SheetWriter &writer) const
{
    writer.label(0, kTitleColumn, m_titles.title);
    int row = 1;
    // With a date line the author line moves to row 2 and the headings start at row 3.
    if (titleLineRows() == 3) {
        if (!isBlank(m_titles.beginDate))
            writer.label(row, 0, m_titles.beginDate);
        if (!isBlank(m_titles.endDate))
            writer.label(row, kSecondColumn, m_titles.endDate);
        ++row;
    }
    writer.label(row, 0, QStringLiteral("制表人：") + m_titles.userName);
    writer.label(row, kSecondColumn, QStringLiteral("制表时间：") + DateText::FromDateTime(Clock::Now()));
    return row + 1;
}

int SheetContent::writeHeadings(SheetWriter &writer, int row) const
{
    // A column whose title has fewer parts than headingRows gets an empty label in the rows it
    // lacks.
    for (int part = 0; part < m_layout.headingRows; ++part, ++row)
        for (size_t column = 0; column < m_layout.headings.size(); ++column)
            writer.label(row, int(column), m_layout.headings[column].value(part));
    return row;
}

int SheetContent::writeRecords(SheetWriter &writer, int row, const Progress &progress) const
{
    // Read by position: the dataset's current record, and so a grid on it, stay where they are.
    const int records = m_records.recordCount();
    // Counts the fields no column shows as well, so a record row can be wider than the headings.
    const int cells = int(m_layout.recordFields.size());
    for (int position = 0; position < records; ++position, ++row) {
        for (int column = 0; column < cells; ++column)
            writeField(writer, row, column, m_records, position, m_layout.recordFields[size_t(column)]);
        if (progress)
            progress(position + 1);
    }
    return row;
}

void SheetContent::writeFooters(SheetWriter &writer, int row) const
{
    // One label per visible column on the row after the last record, empty footer texts included.
    for (qsizetype column = 0; column < m_layout.footers.size(); ++column)
        writer.label(row, int(column), m_layout.footers[column]);
}
