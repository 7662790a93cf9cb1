// tallywick --backup, --list-backups and --restore FILE [--db PATH]: a backup of
// the ledger now, the backups there are, and one put back in place of the
// database, with no window. A ledger on a database server has no file backups:
// the server's own tools make and restore them.
#pragma once
#include "app/CommandLine.h"

namespace BackupCommand {
CommandLineAction BackupAction();
CommandLineAction ListAction();
CommandLineAction RestoreAction();
} // namespace BackupCommand
