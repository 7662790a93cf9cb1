#include "store/LedgerCopy.h"

#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/DatabaseLocation.h"
#include "store/SaleRecord.h"
#include "store/SqlText.h"

#include <QFileInfo>
#include <QStringList>

namespace LedgerCopy {
namespace {
// Rows per insert: few round trips, and far below the server's limit of bound values.
constexpr int kRowsPerInsert = 500;

struct Table {
    const char *name;
    QStringList columns;
    const char *order;
};

QStringList saleColumns()
{
    QStringList names;
    for (const SaleColumn &column : SaleRecord::Columns())
        names << QString::fromLatin1(column.name);
    return names;
}

QVariant valueOf(const CellValue &cell, FieldKind kind)
{
    switch (cell.type) {
    case CellValue::Type::Null: return {};
    case CellValue::Type::Integer: return qlonglong(cell.integer);
    case CellValue::Type::Real: return cell.real;
    case CellValue::Type::Text: break;
    }
    // A number or date column left empty holds nothing; the server takes no empty text there.
    if (cell.text.empty() && kind != FieldKind::Text)
        return {};
    return QString::fromUtf8(cell.text.data(), qsizetype(cell.text.size()));
}

// Copies the table's rows in the file's order; returns how many.
qint64 copyTable(Connection &from, Connection &to, const Table &table)
{
    QStringList quoted;
    for (const QString &column : table.columns)
        quoted << SqlText::QuotedName(column);
    const QString columns = quoted.join(QLatin1Char(','));
    const QString name = QString::fromLatin1(table.name);
    const auto rows = from.query(Sql(QStringLiteral("select %1 from %2 order by %3")
                                         .arg(columns, name, QLatin1String(table.order))));
    std::vector<FieldKind> kinds;
    for (int i = 0; i < rows->columnCount(); ++i)
        kinds.push_back(rows->columnKind(i));
    const QString row = QLatin1Char('(') + QStringList(table.columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                        + QLatin1Char(')');

    qint64 copied = 0;
    Sql insert;
    int pending = 0;
    auto flush = [&] {
        if (pending == 0)
            return;
        QStringList marks(pending, row);
        insert.text = QStringLiteral("insert into %1 (%2) values %3").arg(name, columns, marks.join(QLatin1Char(',')));
        to.execute(insert);
        insert.params.clear();
        pending = 0;
    };
    while (rows->next()) {
        for (int i = 0; i < int(kinds.size()); ++i)
            insert.params << valueOf(rows->cell(i), kinds[size_t(i)]);
        ++copied;
        if (++pending == kRowsPerInsert)
            flush();
    }
    flush();
    return copied;
}

qint64 count(Connection &connection, const char *table)
{
    const auto rows = connection.query(Sql(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))));
    rows->next();
    return rows->cell(0).integer;
}

void requireUnused(Connection &server)
{
    const qint64 sales = count(server, SaleRecord::kTable);
    const qint64 logins = count(server, "rz");
    if (sales == 0 && logins == 0)
        return;
    throw AppError(QStringLiteral("The server database already holds %1 sales and %2 login records; "
                                  "the ledger is copied only into a database that has never been used.")
                       .arg(sales)
                       .arg(logins));
}

Counts copyAll(Connection &file, Connection &server)
{
    // No till adds a sale or logs in while the copy runs.
    server.execute("LOCK TABLE data, userdb, rz IN EXCLUSIVE MODE");
    requireUnused(server);
    // The file's accounts take the place of the first account a new database gets.
    server.execute("delete from userdb");
    Counts counts;
    counts.sales = copyTable(file, server, {SaleRecord::kTable, saleColumns(), "rowid"});
    counts.accounts = copyTable(file, server, {"userdb", {"username", "passwd"}, "rowid"});
    counts.logins = copyTable(file, server, {"rz", {"id", "username", "btime", "jtime"}, "id"});
    // The copied login ids are taken: the next login gets the one after the largest.
    server.execute("select setval(pg_get_serial_sequence('rz', 'id'), (select coalesce(max(id), 0) + 1 from rz), false)");
    return counts;
}
} // namespace

Counts ToServer(const QString &file, const QString &address)
{
    if (!DatabaseLocation::IsServer(address))
        throw AppError(QStringLiteral("The ledger is copied to a server database, given as postgresql://…, not to '%1'.")
                           .arg(address));
    // Opening a missing file would make an empty database of it.
    if (!QFileInfo(file).isFile())
        throw AppError(QStringLiteral("No database file at %1.").arg(file));
    Connection source(file, Connection::Mode::Existing);
    Connection server(address);
    server.execute("BEGIN");
    try {
        const Counts counts = copyAll(source, server);
        server.execute("COMMIT");
        return counts;
    } catch (...) {
        try {
            server.execute("ROLLBACK");
        } catch (const DatabaseError &) {
            // A lost connection has ended the transaction already.
        }
        throw;
    }
}
} // namespace LedgerCopy
