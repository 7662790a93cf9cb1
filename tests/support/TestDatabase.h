// A database of its own for a test, on either engine: a SQLite file in a
// temporary folder, or a database on the run's PostgreSQL server, dropped at the
// end; with helpers to put sales and accounts straight into it and read rows back.
#pragma once
#include "store/SaleRecord.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>
#include <ostream>

enum class EngineKind { Sqlite, Postgres };
void PrintTo(EngineKind kind, std::ostream *out);

// Runs a parameterised suite once per engine, the cases named after it:
// INSTANTIATE_TEST_SUITE_P(Engines, Suite, kBothEngines, testing::PrintToStringParamName()).
inline const auto kBothEngines = testing::Values(EngineKind::Sqlite, EngineKind::Postgres);

// A sale of pens on a day with the given profit, for the profit charts.
inline Sale ProfitSale(const char *day, double profit)
{
    return {.name = QStringLiteral("钢笔"), .profit = profit, .date = QString::fromLatin1(day)};
}

class TestDatabase {
public:
    explicit TestDatabase(EngineKind kind = EngineKind::Sqlite);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    EngineKind kind() const { return m_kind; }
    // What --db takes: the file's path or the server database's address.
    QString location() const { return m_location; }
    // The SQLite file (for the file's tests only).
    QString path() const { return m_dir.filePath(QStringLiteral("data.db")); }
    QString folder() const { return m_dir.path(); }
    // The database's name on the server.
    QString serverName() const { return m_serverName; }

    // Runs one statement with bound values on a connection of its own.
    void exec(const QString &sql, const QVariantList &params = {}) const;
    // The rows of a query, each as a list of column values.
    QList<QVariantList> rows(const QString &sql, const QVariantList &params = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;

    void insertSale(const Sale &sale) const;
    // A small day's trade: sales of pens, notebooks and ink over a few dates.
    void insertSampleSales(int count) const;

private:
    EngineKind m_kind;
    QTemporaryDir m_dir;
    QString m_serverName;
    QString m_location;
};
