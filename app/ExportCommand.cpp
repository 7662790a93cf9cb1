/*
 * Runs the export action. It checks the file suffix and the optional --from and --to dates, opens
 * the existing database and queries the sales in that range. It then builds the same sheet content
 * as the toolbar's export and writes it in the format the suffix picks. Problems with the command
 * line throw UsageError (exit code 2); problems with the data or the file throw AppError.
 */
#include "app/ExportCommand.h"

#include "gridsvc/sheet/SheetFile.h"
#include "ledger/LedgerExport.h"
#include "platform/DateText.h"
#include "store/Connection.h"
#include "store/DatabaseLocation.h"
#include "store/Dataset.h"
#include "store/SaleQueries.h"

#include <QFileInfo>

namespace ExportCommand {
namespace {
const QString kExport = QStringLiteral("export");
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");

// Gives no date when the option is absent and throws a UsageError when its value does not parse,
// so an invalid date never reaches the query.
std::optional<QDate> dateOption(const QCommandLineParser &line, const QString &name)
{
    if (!line.isSet(name))
        return std::nullopt;
    const std::optional<QDate> date = DateText::ToDate(line.value(name));
    if (!date)
        throw UsageError(QStringLiteral("--%1 wants a date as yyyy-mm-dd, not '%2'.").arg(name, line.value(name)));
    return date;
}

// A sheet that does not fit is refused before the file is touched.
void requireRoom(const SheetContent &sheet, SheetFormat format)
{
    // fit is how many of the sheet's records the format's row limit allows. A sheet is refused
    // only when it holds more than that.
    const int fit = sheet.recordsFitting(SheetFile::RowLimit(format));
    if (sheet.recordCount() <= fit)
        return;
    QString text = QStringLiteral("Too many sales for one sheet: %1, and an %2 sheet holds %3. Narrow the dates "
                                  "with --from and --to")
                       .arg(sheet.recordCount())
                       .arg(format == SheetFormat::Xls ? QStringLiteral(".xls") : QStringLiteral(".xlsx"))
                       .arg(fit);
    // Only an .xls sheet gets the extra hint to export to .xlsx instead.
    if (format == SheetFormat::Xls)
        text += QStringLiteral(", or export to an .xlsx file");
    throw AppError(text + QLatin1Char('.'));
}

QString run(const QCommandLineParser &line, const QString &databasePath)
{
    const QString file = line.value(kExport);
    // The suffix is compared in lower case, so "Sales.XLSX" is accepted.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != QLatin1String("xls") && suffix != QLatin1String("xlsx"))
        throw UsageError(QStringLiteral("The file to export to must end in .xls or .xlsx: '%1'.").arg(file));
    const SaleQueries::DateRange dates{dateOption(line, kFrom), dateOption(line, kTo)};
    // Equal dates pass and export a single day. Only a start after the end is refused, and only
    // when both dates are given.
    if (dates.from && dates.to && *dates.from > *dates.to)
        throw UsageError(QStringLiteral("--from %1 comes after --to %2.")
                             .arg(DateText::FromDate(*dates.from), DateText::FromDate(*dates.to)));
    // Opening a missing file would make an empty database of it.
    if (!DatabaseLocation::IsServer(databasePath) && !QFileInfo(databasePath).isFile())
        throw AppError(QStringLiteral("No database file at %1.").arg(databasePath));

    Connection connection(databasePath, Connection::Mode::Existing);
    Dataset sales(connection);
    sales.setSql(SaleQueries::All(dates));
    sales.open();
    const SheetContent sheet = LedgerExport::SheetOf(sales);
    // The format comes from the file's suffix, already checked above to be xls or xlsx.
    requireRoom(sheet, SheetFile::FormatOf(file));
    int cutTexts = 0;
    try {
        cutTexts = SheetFile::Write(file, sheet, {});
    } catch (const AppError &error) {
        // Any write failure is thrown again with the file name in front of its text.
        throw AppError(QStringLiteral("Cannot write %1: %2").arg(file, error.text()));
    }
    // Write returns how many texts it cut. With 3 the note reads "… but 3 texts were too long …",
    // which runAction prints on standard error while the exit code stays 0.
    if (cutTexts == 0)
        return {};
    const QString texts = cutTexts == 1 ? QStringLiteral("1 text was") : QStringLiteral("%1 texts were").arg(cutTexts);
    return QStringLiteral("%1 written, but %2 too long for a cell and cut to fit.").arg(file, texts);
}
} // namespace

CommandLineAction Action()
{
    return {
        QCommandLineOption(kExport,
                           QStringLiteral("Write every sale to <file>, an .xls or .xlsx file by its suffix, as the "
                                          "toolbar's export does with the ledger's columns as defined, then exit. "
                                          "An existing file is replaced. No window, no display and no login."),
                           QStringLiteral("file")),
        {QCommandLineOption(kFrom, QStringLiteral("With --export: only the sales from this date on."),
                            QStringLiteral("yyyy-mm-dd")),
         QCommandLineOption(kTo, QStringLiteral("With --export: only the sales up to this date, included."),
                            QStringLiteral("yyyy-mm-dd"))},
        &run,
    };
}

} // namespace ExportCommand
