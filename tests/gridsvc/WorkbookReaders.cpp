/*
 * Reads an exported workbook back through two outside tools and turns their output into Qt values.
 * OpenpyxlSheet runs an inline openpyxl script under /usr/bin/python3, which prints one JSON
 * object. The constructor parses that object into rows of typed cells plus a map of column widths.
 * GnumericCsv has ssconvert write CSV into a temporary folder, then uses a second python script to
 * turn that CSV into a JSON array of rows. Both paths go through runPython, which yields empty
 * output and an error text on failure, so a failed read leaves an empty sheet.
 */
#include "tests/gridsvc/WorkbookReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Prints {"title", "rows", "widths"}. Each cell is [kind, value, number_format], with dates
// formatted as "%Y-%m-%d %H:%M:%S". Widths are listed only for columns with a custom width, keyed
// by zero-based index, so "A" becomes 0.
const char *kOpenpyxlDump = R"py(
import datetime, json, sys
from openpyxl import load_workbook
from openpyxl.utils import column_index_from_string
sheet = load_workbook(sys.argv[1]).worksheets[0]
def cell(c):
    v = c.value
    if v is None:
        return ["empty", None, c.number_format]
    if isinstance(v, datetime.datetime):
        return ["date", v.strftime("%Y-%m-%d %H:%M:%S"), c.number_format]
    if isinstance(v, str):
        return ["text", v, c.number_format]
    return ["number", v, c.number_format]
rows = [[cell(c) for c in row] for row in sheet.iter_rows()]
widths = {column_index_from_string(k) - 1: d.width for k, d in sheet.column_dimensions.items() if d.customWidth}
print(json.dumps({"title": sheet.title, "rows": rows, "widths": widths}))
)py";

// Python's csv module parses the quoting, and the rows come back as JSON, so Qt never has to parse
// CSV.
const char *kCsvToJson = R"py(
import csv, json, sys
print(json.dumps(list(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")))))
)py";

// Runs the system's python3 on `script`; its standard output, or nothing with `error` set.
QByteArray runPython(const char *script, const QString &argument, QString *error)
{
    QProcess python;
    // With -c, the script comes from the command line and `argument` becomes sys.argv[1].
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), argument});
    // A run longer than 300000 ms, or a non-zero exit, sets `error` to python's standard error and
    // returns an empty array.
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        *error = QStringLiteral("python3 could not read %1: %2").arg(argument, QString::fromUtf8(python.readAllStandardError()));
        return {};
    }
    return python.readAllStandardOutput();
}

OpenpyxlSheet::CellType typeOf(const QString &name)
{
    if (name == QLatin1String("text"))
        return OpenpyxlSheet::Text;
    if (name == QLatin1String("number"))
        return OpenpyxlSheet::Number;
    if (name == QLatin1String("date"))
        return OpenpyxlSheet::Date;
    // Any kind not named above maps to Empty.
    return OpenpyxlSheet::Empty;
}
} // namespace

OpenpyxlSheet::OpenpyxlSheet(const QString &path)
{
    // On failure the empty output parses to a null document. Its object is then empty, so the
    // title stays empty and there are no rows or widths.
    const QJsonObject dump = QJsonDocument::fromJson(runPython(kOpenpyxlDump, path, &m_error)).object();
    m_title = dump.value(QStringLiteral("title")).toString();
    for (const QJsonValue &row : dump.value(QStringLiteral("rows")).toArray()) {
        std::vector<Cell> cells;
        for (const QJsonValue &cell : row.toArray()) {
            const QJsonArray parts = cell.toArray();
            // A JSON null value becomes an invalid QVariant. JSON numbers become doubles.
            cells.push_back({typeOf(parts.at(0).toString()), parts.at(1).toVariant(), parts.at(2).toString()});
        }
        m_rows.push_back(std::move(cells));
    }
    const QJsonObject widths = dump.value(QStringLiteral("widths")).toObject();
    // JSON object keys are always strings, so the column index is converted back with toInt.
    for (auto it = widths.begin(); it != widths.end(); ++it)
        m_widths[it.key().toInt()] = it.value().toDouble();
}

OpenpyxlSheet::Cell OpenpyxlSheet::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || size_t(column) >= m_rows[size_t(row)].size())
        return {};
    return m_rows[size_t(row)][size_t(column)];
}

QStringList OpenpyxlSheet::rowTexts(int row) const
{
    QStringList texts;
    if (row < 0 || row >= rowCount())
        return texts;
    // openpyxl pads every row to the sheet's width with empty cells.
    const auto &cells = m_rows[size_t(row)];
    size_t end = cells.size();
    while (end > 0 && cells[end - 1].type == Empty)
        --end;
    for (size_t i = 0; i < end; ++i) {
        const Cell &cell = cells[i];
        // A date value such as "2026-01-05 00:00:00" is cut to "2026-01-05".
        texts << (cell.type == Date ? cell.value.toString().left(10) : cell.value.toString());
    }
    return texts;
}

QString OpenpyxlSheet::rowTypes(int row) const
{
    QString types;
    for (int column = 0; column < (row < rowCount() ? int(m_rows[size_t(row)].size()) : 0); ++column)
        types += QLatin1Char("ETND"[cell(row, column).type]);
    // Only trailing E's are dropped. Empty cells inside the row stay, as in "TTTENNNNDEETTT".
    while (types.endsWith(QLatin1Char('E')))
        types.chop(1);
    return types;
}

QList<QStringList> GnumericCsv(const QString &path, QString *error)
{
    // The folder and its CSV are removed when `folder` goes out of scope, which happens after
    // python has read the file.
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("sheet.csv"));
    QProcess ssconvert;
    ssconvert.start(QStringLiteral("ssconvert"), {QStringLiteral("--export-type=Gnumeric_stf:stf_csv"), path, csv});
    if (!ssconvert.waitForFinished(300000) || ssconvert.exitCode() != 0) {
        *error = QStringLiteral("ssconvert could not read %1: %2")
                     .arg(path, QString::fromUtf8(ssconvert.readAllStandardError()));
        return {};
    }
    QList<QStringList> rows;
    // If python fails, runPython has already set `error`, and the empty output parses to no rows.
    for (const QJsonValue &row : QJsonDocument::fromJson(runPython(kCsvToJson, csv, error)).array()) {
        QStringList texts;
        for (const QJsonValue &text : row.toArray())
            texts << text.toString();
        rows << texts;
    }
    return rows;
}
