// The "导 出" command: the ledger grid, as shown, to an ".xls" file the user picks.
#pragma once

class DBGrid;

namespace LedgerExport {
inline constexpr const char *kTitle = "销售统计报表";
inline constexpr const char *kFilter = "Microsoft Excel xls文件|*.xls";

// Asks for the file, then writes and opens it; a cancelled dialog does nothing.
void Run(const DBGrid &ledgerGrid);
} // namespace LedgerExport
