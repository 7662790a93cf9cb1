// tallywick --copy-to postgresql://… [--db PATH]: moves the shop's ledger from its
// database file to an unused database on a server, then exits, printing what it
// copied. No window and no display.
#pragma once
#include "app/CommandLine.h"

namespace CopyCommand {
CommandLineAction Action();
} // namespace CopyCommand
