/*
 * Sends the ledger to the spreadsheet exporter in two ways. Run drives TDBGridToExcel from the
 * live grid once a save dialog returns a path. SheetOf builds the same title and columns from the
 * ledger's definition for a dataset shown in no window.
 */
#include "ledger/LedgerExport.h"

#include "gridsvc/TDBGridToExcel.h"
#include "gridsvc/sheet/SheetLayout.h"
#include "ledger/LedgerGrid.h"
#include "platform/Desktop.h"
#include "platform/MessageBoxes.h"

namespace LedgerExport {

void Run(const DBGrid &ledgerGrid)
{
    TDBGridToExcel exporter;
    exporter.setTitleName(QString::fromUtf8(kTitle));
    exporter.setBeginDate(QString());
    exporter.setEndDate(QString());
    exporter.setUserName(MessageBoxes::kAppTitle);
    exporter.setDBGrid(&ledgerGrid);
    exporter.setShowProgress(true);
    const QString path = Desktop::ChooseSaveFile({QString::fromUtf8(kFilter), QStringLiteral("xls")});
    if (path.isEmpty())
        return;
    exporter.setFileName(path);
    exporter.ExportGrid();
}

SheetContent SheetOf(const Dataset &sales)
{
    const std::vector<GridColumn> ledgerColumns = LedgerGrid::Columns();
    const std::vector<int> widths = LedgerGrid::Widths();
    std::vector<SheetColumn> columns;
    // Columns and Widths both follow the ListedFields order, so widths[i] belongs to
    // ledgerColumns[i].
    for (size_t i = 0; i < ledgerColumns.size(); ++i)
        columns.push_back(TDBGridToExcel::SheetColumnOf(ledgerColumns[i], widths[i], true));
    return SheetContent({.title = QString::fromUtf8(kTitle), .userName = MessageBoxes::kAppTitle},
                        SheetLayout::FromColumns(columns, sales), sales);
}

} // namespace LedgerExport
