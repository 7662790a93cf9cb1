// Moves a shop's ledger from its SQLite file to a database on a server: every
// sale, account and login record, in one transaction, into a database nobody has
// used yet.
#pragma once
#include <QString>

namespace LedgerCopy {
struct Counts {
    qint64 sales = 0;
    qint64 accounts = 0;
    qint64 logins = 0;
};

// Copies the file's tables to the server database at `address` (made with the
// program's tables when it has none). The copied accounts replace the server's
// first account; new login records are numbered after the copied ones. A server
// database that holds sales or login records is refused, and a failure anywhere
// copies nothing. Throws AppError or DatabaseError.
Counts ToServer(const QString &file, const QString &address);
} // namespace LedgerCopy
