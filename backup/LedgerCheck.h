// Whether a database file is a whole Tallywick ledger: the three tables with
// every column the program uses (more columns are allowed), and nothing that
// SQLite's quick_check finds wrong.
#pragma once
#include <QString>
#include <sqlite3.h>

namespace LedgerCheck {
// What is wrong with the database `db` is open on ("no table rz", "table data
// has no column day1", quick_check's first finding); empty when nothing is.
// Throws DatabaseError when the file cannot be read as a database at all.
QString Problem(sqlite3 *db);
} // namespace LedgerCheck
