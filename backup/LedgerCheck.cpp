/*
 * Judges whether an open database is a whole ledger by comparing it with a reference built from
 * the program's own schema. The schema runs in a throwaway in-memory database, and its tables with
 * their lower-cased columns are read back once and cached. Each expected table and column is then
 * looked up in the database under test, and quick_check runs last. The first problem is returned
 * as text, empty when there is none.
 */
#include "backup/LedgerCheck.h"

#include "store/DatabaseError.h"
#include "store/Schema.h"
#include "store/SqliteStatement.h"

#include <QList>
#include <QStringList>

namespace LedgerCheck {
namespace {
struct Table {
    QString name;
    QStringList columns; // lower case: SQLite's names are not case-sensitive
};

QStringList columnsOf(sqlite3 *db, const QString &table)
{
    SqliteStatement query(db, Sql("SELECT lower(name) FROM pragma_table_info(?)", {table}));
    QStringList columns;
    while (query.step())
        columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(query.handle(), 0)));
    return columns;
}

// The tables as the program creates them, read from its own schema.
QList<Table> expectedTables()
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    QList<Table> tables;
    if (sqlite3_exec(db, Schema::kSqliteTables, nullptr, nullptr, nullptr) == SQLITE_OK) {
        SqliteStatement names(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'");
        while (names.step()) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names.handle(), 0)));
            tables.append({name, columnsOf(db, name)});
        }
    }
    sqlite3_close(db);
    Q_ASSERT(tables.size() == 3);
    return tables;
}

QString quickCheck(sqlite3 *db)
{
    // quick_check(1) stops at its first finding, so one row is the whole answer.
    SqliteStatement check(db, "PRAGMA quick_check(1)");
    if (!check.step())
        return QStringLiteral("quick_check gave no answer");
    const QString answer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.handle(), 0)));
    return answer == QLatin1String("ok") ? QString() : QStringLiteral("quick_check: %1").arg(answer);
}
} // namespace

QString Problem(sqlite3 *db)
{
    // Built on the first call only; C++ makes the initialization of a function-local static
    // thread-safe.
    static const QList<Table> expected = expectedTables();
    for (const Table &table : expected) {
        const QStringList present = columnsOf(db, table.name);
        if (present.isEmpty())
            return QStringLiteral("no table %1").arg(table.name);
        for (const QString &column : table.columns)
            if (!present.contains(column))
                return QStringLiteral("table %1 has no column %2").arg(table.name, column);
    }
    // The structure is checked first, so a file of another program reports a missing table rather
    // than a quick_check finding.
    return quickCheck(db);
}
} // namespace LedgerCheck
