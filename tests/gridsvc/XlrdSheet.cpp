/*
 * Reads a workbook's first sheet through an inline xlrd script run under /usr/bin/python3. The
 * constructor turns the printed JSON into the encoding xlrd chose plus rows of (ctype, value)
 * cells. cell() and rowTexts() then read those rows back, and both tolerate indexes outside them.
 */
#include "tests/gridsvc/XlrdSheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
// Blank cells are kept only when xlrd reads formatting too.
const char *kDump = R"py(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
rows = [[[c.ctype, c.value] for c in sheet.row(r)] for r in range(sheet.nrows)]
print(json.dumps({"encoding": book.encoding, "rows": rows}))
)py";
} // namespace

XlrdSheet::XlrdSheet(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kDump), path});
    // The wait is capped at 120000 ms. On a timeout or a non-zero exit the sheet stays empty, and
    // error() carries python's standard error.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        m_error = QStringLiteral("xlrd could not read %1: %2")
                      .arg(path, QString::fromUtf8(python.readAllStandardError()));
        return;
    }
    const QJsonObject dump = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    m_encoding = dump.value(QStringLiteral("encoding")).toString();
    for (const QJsonValue &row : dump.value(QStringLiteral("rows")).toArray()) {
        std::vector<Cell> cells;
        for (const QJsonValue &cell : row.toArray())
            cells.push_back({cell.toArray().at(0).toInt(), cell.toArray().at(1).toVariant()});
        m_rows.push_back(std::move(cells));
    }
}

XlrdSheet::Cell XlrdSheet::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || size_t(column) >= m_rows[size_t(row)].size())
        return {};
    return m_rows[size_t(row)][size_t(column)];
}

QStringList XlrdSheet::rowTexts(int row) const
{
    QStringList texts;
    if (row < 0 || row >= rowCount())
        return texts;
    // xlrd pads every row to the sheet's width with empty cells.
    const auto &cells = m_rows[size_t(row)];
    size_t end = cells.size();
    // Only trailing Empty cells are trimmed; Blank cells, type 6, are kept.
    while (end > 0 && cells[end - 1].type == Empty)
        --end;
    for (size_t i = 0; i < end; ++i)
        texts << cells[i].value.toString();
    return texts;
}
