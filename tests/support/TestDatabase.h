// A database file of its own in a temporary folder, with helpers to put sales and
// accounts straight into it and read rows back.
#pragma once
#include "store/SaleRecord.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

// A sale of pens on a day with the given profit, for the profit charts.
inline Sale ProfitSale(const char *day, double profit)
{
    return {.name = QStringLiteral("钢笔"), .profit = profit, .date = QString::fromLatin1(day)};
}

class TestDatabase {
public:
    TestDatabase();
    QString path() const { return m_dir.filePath(QStringLiteral("data.db")); }
    QString folder() const { return m_dir.path(); }

    // Runs one statement with bound values on a connection of its own.
    void exec(const QString &sql, const QVariantList &params = {}) const;
    // The rows of a query, each as a list of column values.
    QList<QVariantList> rows(const QString &sql, const QVariantList &params = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;

    void insertSale(const Sale &sale) const;
    // A small day's trade: sales of pens, notebooks and ink over a few dates.
    void insertSampleSales(int count) const;

private:
    QTemporaryDir m_dir;
};
