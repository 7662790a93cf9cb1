#include "ledger/LedgerExport.h"

#include "gridsvc/TDBGridToExcel.h"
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

} // namespace LedgerExport
