// A database file of its own in a temporary folder, with helpers to put sales and
// accounts straight into it and read rows back.
#pragma once
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

struct SaleRow {
    QString a, b, c, d;
    QVariant price1, price2, qty3, total6, profit4, owed5;
    QString day1, e, f, z, h;
    QString o = QStringLiteral("1");
};

// A sale of pens on a day with the given profit, for the profit charts.
inline SaleRow ProfitSale(const char *day, double profit)
{
    return {.b = QStringLiteral("钢笔"), .profit4 = profit, .day1 = QString::fromLatin1(day)};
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

    void insertSale(const SaleRow &sale) const;
    // A small day's trade: sales of pens, notebooks and ink over a few dates.
    void insertSampleSales(int count) const;

private:
    QTemporaryDir m_dir;
};
