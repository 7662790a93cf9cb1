/*
 * Makes database files of generated sales for the benchmarks. DatabaseWith keeps a file named
 * after the count when its data table already holds that many rows. Otherwise it deletes the file
 * and its side files and calls Fill. Fill inserts the rows in one transaction from a fixed-seed
 * generator, so a given count always yields the same sales.
 */
#include "bench/SalesGenerator.h"

#include "store/Connection.h"
#include "store/SaleQueries.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <random>

namespace SalesGenerator {
namespace {
struct Goods {
    const char *category;
    const char *name;
    const char *unit;
    double cost;
};

const Goods kGoods[] = {
    {"文具", "钢笔", "支", 12.5},       {"文具", "中性笔", "支", 1.2},     {"文具", "笔记本", "本", 4.8},
    {"文具", "文件夹", "个", 3.5},      {"办公用品", "打印纸", "包", 21},  {"办公用品", "订书机", "个", 15.8},
    {"办公用品", "计算器", "台", 38},   {"日用品", "毛巾", "条", 9.9},     {"日用品", "洗衣粉", "袋", 13.5},
    {"日用品", "牙膏", "支", 8.6},      {"饮料", "矿泉水", "瓶", 0.9},     {"饮料", "绿茶", "瓶", 2.3},
    {"饮料", "可乐", "罐", 1.8},        {"零食", "薯片", "袋", 4.2},       {"零食", "饼干", "盒", 6.5},
    {"电器配件", "数据线", "根", 7.5},  {"电器配件", "插线板", "个", 26},  {"电器配件", "电池", "节", 1.1},
};
// The empty names make some sales anonymous; those get no mobile number.
const char *kCustomers[] = {"张三", "李四", "王五", "赵六", "陈小明", "刘芳", "周杰", "吴敏", "", "", ""};
const char *kRemarks[] = {"", "", "", "", "老客户", "月底结账", "送货上门", "开发票"};
} // namespace

void Fill(const QString &path, int count)
{
    Connection connection(path);
    connection.execute("BEGIN");
    // A fixed seed gives the same sequence on every call.
    std::mt19937 random(20261212);
    // pick(n) returns 0 to n-1 by taking the generator's output modulo n.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const QDate first(2016, 12, 1);
    for (int i = 0; i < count; ++i) {
        const Goods &goods = kGoods[pick(std::size(kGoods))];
        const double cost = goods.cost;
        // Markup runs from 15% to 54%, rounded to 0.1; for cost 12.5 and pick 20, 12.5 × 1.35 =
        // 16.875, ×10 = 168.75, qRound gives 169, so the price is 16.9.
        const double price = double(qRound(cost * (1.15 + pick(40) / 100.0) * 10)) / 10;
        // One pick in ten allows 1 to 50 items; otherwise 1 to 6.
        const double quantity = 1 + pick(pick(10) == 0 ? 50 : 6);
        const double total = price * quantity;
        const QString customer = QString::fromUtf8(kCustomers[pick(std::size(kCustomers))]);
        const QString code = QStringLiteral("SP%1").arg(10000 + pick(90000));
        const QString model = QStringLiteral("规格%1").arg(1 + pick(12));
        // One sale in eight owes half its total, rounded to a whole number.
        const double owed = pick(8) == 0 ? double(qRound(total / 2)) : 0.0;
        const QString mobile = customer.isEmpty() ? QString() : QStringLiteral("13%1").arg(100000000 + pick(899999999));
        // The date moves forward i × 3652 / count days from the first, spreading sales evenly in
        // order; the qint64 keeps i × 3652 from overflowing int at a million rows.
        connection.execute(SaleQueries::Insert({
            .category = QString::fromUtf8(goods.category),
            .name = QString::fromUtf8(goods.name),
            .code = code,
            .model = model,
            .cost = cost,
            .price = price,
            .quantity = quantity,
            .total = total,
            .profit = (price - cost) * quantity,
            .owed = owed,
            .date = first.addDays(qint64(i) * 3652 / count).toString(QStringLiteral("yyyy-MM-dd")),
            .customer = customer,
            .mobile = mobile,
            .remark = QString::fromUtf8(kRemarks[pick(std::size(kRemarks))]),
            .unit = QString::fromUtf8(goods.unit),
        }));
    }
    connection.execute("COMMIT");
}

QString DatabaseWith(int count, const QString &folder)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("sales-%1.db").arg(count));
    if (QFile::exists(path)) {
        Connection connection(path);
        const auto rows = connection.query(Sql("select count(*) from data"));
        // The file is reused only when its row count matches exactly; a missing table or another
        // count rebuilds it.
        if (rows->next() && rows->cell(0).integer == count)
            return path;
    }
    // The -wal and -shm side files go too, so nothing from the old database stays beside the new
    // one.
    QFile::remove(path);
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    Fill(path, count);
    return path;
}
} // namespace SalesGenerator
