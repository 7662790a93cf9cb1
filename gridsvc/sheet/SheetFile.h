// An exported sheet's file: its format, told by the name's suffix (".xlsx" a
// workbook, anything else the worksheet stream of ".xls"), the rows that format
// holds, and the writing of a whole sheet in it.
#pragma once
#include "gridsvc/sheet/SheetContent.h"

#include <QString>

enum class SheetFormat { Xls, Xlsx };

namespace SheetFile {
SheetFormat FormatOf(const QString &path);
int RowLimit(SheetFormat format);

// Writes the sheet to `path` in its format, replacing an old file only once the
// new one is complete; returns how many cells' texts were cut to fit. Throws
// AppError with the reason, leaving any old file as it was.
int Write(const QString &path, const SheetContent &content, const SheetContent::Progress &progress);
} // namespace SheetFile
