/*
 * Picks the writer from a path's suffix and drives one whole content write through it, up to the
 * commit.
 */
#include "gridsvc/sheet/SheetFile.h"

#include "gridsvc/sheet/XlsSheet.h"
#include "gridsvc/sheet/XlsxSheet.h"

#include <QFileInfo>
#include <memory>

namespace SheetFile {

SheetFormat FormatOf(const QString &path)
{
    // Case does not matter: "a.XLSX" is a workbook, "a.xls" and "a" are streams.
    return QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0 ? SheetFormat::Xlsx
                                                                                             : SheetFormat::Xls;
}

int RowLimit(SheetFormat format) { return format == SheetFormat::Xlsx ? XlsxSheet::kRowLimit : XlsSheet::kRowLimit; }

int Write(const QString &path, const SheetContent &content, const SheetContent::Progress &progress)
{
    std::unique_ptr<SheetWriter> writer;
    if (FormatOf(path) == SheetFormat::Xlsx)
        writer = std::make_unique<XlsxSheet>(path, content.titles().title);
    else
        writer = std::make_unique<XlsSheet>(path);
    // If writing or committing throws, the writer is destroyed uncommitted and leaves no new file.
    content.writeTo(*writer, progress);
    writer->commit();
    return writer->cutTexts();
}

} // namespace SheetFile
