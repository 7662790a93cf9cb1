// The ledger to a spreadsheet file: the "导 出" command, which writes the grid as
// shown to a file the user picks, and the same sheet for a listing of the sales
// without any window (the command line's export).
#pragma once
#include "gridsvc/sheet/SheetContent.h"

class DBGrid;

namespace LedgerExport {
inline constexpr const char *kTitle = "销售统计报表";
// The ".xls" worksheet stays the type offered first.
inline constexpr const char *kFilter = "Microsoft Excel xls文件|*.xls|Excel 工作簿|*.xlsx";

// Asks for the file, then writes and opens it; a cancelled dialog does nothing.
void Run(const DBGrid &ledgerGrid);

// The sheet "导 出" writes, for an open listing of the sales shown in the
// ledger's columns as defined: in their order, none hidden, at their widths.
SheetContent SheetOf(const Dataset &sales);
} // namespace LedgerExport
