/*
 * Creates a test database on the chosen engine and reaches it only through short-lived
 * connections. Every helper opens its own Connection to m_location, runs SQL or a SaleQueries
 * insert, and drops the connection on return. For PostgreSQL, the shared test server hands out a
 * fresh database, addressed over its Unix socket and dropped in the destructor. For SQLite, the
 * location is a file in the object's temporary folder. Query results are turned cell by cell into
 * QVariants, so tests compare plain Qt values.
 */
#include "tests/support/TestDatabase.h"

#include "store/Connection.h"
#include "store/SaleQueries.h"
#include "tests/support/TestServer.h"

namespace {
// Null becomes an invalid QVariant, Integer a qlonglong and Real a double. Text is decoded from
// UTF-8 using the stored size.
QVariant columnValue(const CellValue &cell)
{
    switch (cell.type) {
    case CellValue::Type::Null: return {};
    case CellValue::Type::Integer: return qlonglong(cell.integer);
    case CellValue::Type::Real: return cell.real;
    case CellValue::Type::Text: return QString::fromUtf8(cell.text.data(), qsizetype(cell.text.size()));
    }
    // Reached only for a type value outside the four cases.
    return {};
}
} // namespace

// Lets GoogleTest print the engine in failure messages and, through PrintToStringParamName, in the
// names of cases.
void PrintTo(EngineKind kind, std::ostream *out) { *out << (kind == EngineKind::Sqlite ? "SQLite" : "PostgreSQL"); }

TestDatabase::TestDatabase(EngineKind kind) : m_kind(kind)
{
    if (kind == EngineKind::Postgres) {
        m_serverName = TestServer::Shared().createDatabase();
        m_location = TestServer::Shared().socketAddress(m_serverName);
    } else {
        m_location = path();
    }
    Connection create(m_location); // a new database gets the program's own tables
}

TestDatabase::~TestDatabase()
{
    if (m_kind == EngineKind::Postgres)
        TestServer::Shared().dropDatabase(m_serverName);
}

void TestDatabase::exec(const QString &sql, const QVariantList &params) const
{
    Connection connection(m_location);
    connection.execute(Sql(sql, params));
}

QList<QVariantList> TestDatabase::rows(const QString &sql, const QVariantList &params) const
{
    Connection connection(m_location);
    const auto rows = connection.query(Sql(sql, params));
    QList<QVariantList> result;
    while (rows->next()) {
        QVariantList row;
        for (int i = 0; i < rows->columnCount(); ++i)
            row << columnValue(rows->cell(i));
        result << row;
    }
    return result;
}

QVariant TestDatabase::scalar(const QString &sql, const QVariantList &params) const
{
    const auto result = rows(sql, params);
    // Returns an invalid QVariant when the query yields no rows, and also when the first row has
    // no columns, since value(0) then returns a default.
    return result.isEmpty() ? QVariant() : result.first().value(0);
}

void TestDatabase::insertSale(const Sale &sale) const
{
    Connection connection(m_location);
    connection.execute(SaleQueries::Insert(sale));
}

void TestDatabase::insertSampleSales(int count) const
{
    const QStringList categories{"文具", "办公用品", "日用品", "饮料"};
    const QStringList names{"钢笔", "笔记本", "墨水", "文件夹", "矿泉水", "毛巾"};
    const QStringList customers{"张三", "李四", "王五", ""};
    Connection connection(m_location);
    // All inserts run in one transaction, opened and committed on the same connection.
    connection.execute("BEGIN");
    for (int i = 0; i < count; ++i) {
        // Worked case for i = 8: cost is 3.5, price 4.9 and quantity 4, so total is 19.6 and
        // profit 5.6. owed is 10 because 8 is a multiple of 4, and the day field is 09. Lists
        // cycle by index, so every fourth sale (i % 4 == 3) has an empty customer, and only sales
        // with i % 3 == 0 carry a remark.
        const double cost = 2.5 + i % 7;
        const double price = cost * 1.4;
        const double qty = 1 + i % 5;
        connection.execute(SaleQueries::Insert({
            .category = categories[i % categories.size()],
            .name = names[i % names.size()],
            .code = QStringLiteral("P%1").arg(1000 + i),
            .model = QStringLiteral("型号%1").arg(i % 3),
            .cost = cost,
            .price = price,
            .quantity = qty,
            .total = price * qty,
            .profit = (price - cost) * qty,
            .owed = double(i % 4 == 0 ? 10 : 0),
            .date = QStringLiteral("2026-12-%1").arg(1 + i % 11, 2, 10, QLatin1Char('0')),
            .customer = customers[i % customers.size()],
            .mobile = QStringLiteral("1380000%1").arg(1000 + i),
            .remark = i % 3 ? QString() : QStringLiteral("老客户"),
            .unit = QStringLiteral("个"),
        }));
    }
    connection.execute("COMMIT");
}
