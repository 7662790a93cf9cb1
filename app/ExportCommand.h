// tallywick --export FILE [--db PATH] [--from yyyy-mm-dd] [--to yyyy-mm-dd]: the
// sales to a spreadsheet file, the same sheet as "导 出" writes, with no window
// and no login (whoever can read the database file can read the sales anyway).
#pragma once
#include "app/CommandLine.h"

namespace ExportCommand {
CommandLineAction Action();
} // namespace ExportCommand
