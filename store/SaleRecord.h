// The sale record: one row of table data. The one place that knows which
// column holds what, under which title the ledger shows it and how wide, so
// that a window, an export or a print-out can lay a sale out by its fields.
#pragma once
#include "store/FieldKind.h"

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

class Dataset;

// The fields of a sale, in the order of the table's columns.
enum class SaleField {
    Category, // goods category
    Name,     // goods name
    Code,     // goods code
    Model,    // the goods' model or grade (规格型号)
    Cost,     // purchase unit price
    Price,    // sale unit price
    Quantity, // quantity sold (fractions allowed)
    Total,    // sales total: price times quantity
    Profit,   // (price minus cost) times quantity
    Owed,     // what the customer still owes
    Date,     // sale date, "yyyy-mm-dd"
    Customer, // customer's name
    Mobile,   // customer's mobile number
    Remark,
    Unit,     // unit of measure; entered, never listed
    Flag,     // "1" for every sale the program records; only the quick query reads it
};

namespace SaleRecord {
inline constexpr int kFieldCount = 16;
inline constexpr const char *kTable = "data";
// The flag of the sales the program records.
inline const QString kRecordedFlag = QStringLiteral("1");
} // namespace SaleRecord

struct SaleColumn {
    SaleField field;
    const char *name;  // the table's column
    const char *title; // as the ledger and its print-outs head it
    int width;         // the ledger column's width in pixels before it is stretched
    FieldKind kind;
    bool listed;       // one of the ledger's columns
};

// One sale as the program moves it around. A number is a number, or the text it
// was typed as (the store reads it when the sale is written).
struct Sale {
    QString category, name, code, model;
    QVariant cost, price, quantity, total, profit, owed;
    QString date, customer, mobile, remark, unit;
    QString flag = SaleRecord::kRecordedFlag;

    QVariant value(SaleField field) const;
    void setValue(SaleField field, const QVariant &value);
};

namespace SaleRecord {
// Every column in the table's order.
const std::array<SaleColumn, kFieldCount> &Columns();
const SaleColumn &Column(SaleField field);
// The table's column of the field, as a field name of a dataset or a grid.
QString Name(SaleField field);
// The ledger's columns, left to right as defined.
std::vector<SaleField> ListedFields();
// The current record of a listing of the sales, each field as the text the
// ledger shows; throws when the listing lacks one.
Sale ShownSale(const Dataset &listing);
} // namespace SaleRecord
