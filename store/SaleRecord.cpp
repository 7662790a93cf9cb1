/*
 * Holds the one table of the sixteen sale columns and the lookups built on it, and moves a Sale's
 * fields to and from QVariants. Each row pairs a field with its table column, ledger title, width,
 * kind and whether the ledger lists it. A compile-time check keeps row i at field i, so
 * Column(field) indexes the array directly. ShownSale reads a dataset's current record by column
 * name and fills a Sale through setValue.
 */
#include "store/SaleRecord.h"

#include "store/Dataset.h"

namespace SaleRecord {
namespace {
using F = SaleField;
constexpr FieldKind kText = FieldKind::Text;
// Every amount column is read as Float, the quantity included.
constexpr FieldKind kNumber = FieldKind::Float;

// The widths are wide enough for a date and a mobile number.
constexpr std::array<SaleColumn, kFieldCount> kColumns{{
    {F::Category, "a", "商品类别", 68, kText, true},
    {F::Name, "b", "商品名称", 80, kText, true},
    {F::Code, "c", "商品编码", 64, kText, true},
    {F::Model, "d", "规格型号", 64, kText, true},
    {F::Cost, "1", "进货单价", 60, kNumber, true},
    {F::Price, "2", "销售单价", 60, kNumber, true},
    {F::Quantity, "3", "销售数量", 60, kNumber, true},
    {F::Total, "6", "销售合计", 66, kNumber, true},
    {F::Profit, "4", "利 润", 56, kNumber, true},
    {F::Owed, "5", "欠款金额", 64, kNumber, true},
    {F::Date, "day1", "销售日期", 88, FieldKind::Date, true},
    {F::Customer, "e", "客户名称", 64, kText, true},
    {F::Mobile, "f", "手 机", 96, kText, true},
    {F::Remark, "z", "备 注", 60, kText, true},
    {F::Unit, "h", "单 位", 48, kText, false},
    {F::Flag, "o", "", 0, kText, false},
}};

// This is evaluated at compile time, so moving a row or adding a field out of place stops the
// build instead of making Column return the wrong column.
constexpr bool inTableOrder()
{
    for (int i = 0; i < kFieldCount; ++i)
        if (int(kColumns[size_t(i)].field) != i)
            return false;
    return true;
}
static_assert(inTableOrder(), "a field's place in the columns is its number");
} // namespace

const std::array<SaleColumn, kFieldCount> &Columns() { return kColumns; }

const SaleColumn &Column(SaleField field) { return kColumns[size_t(field)]; }

QString Name(SaleField field) { return QLatin1String(Column(field).name); }

// Keeps the table's order and drops Unit and Flag, the two rows marked unlisted, which leaves
// fourteen fields.
std::vector<SaleField> ListedFields()
{
    std::vector<SaleField> fields;
    for (const SaleColumn &column : kColumns)
        if (column.listed)
            fields.push_back(column.field);
    return fields;
}
Sale ShownSale(const Dataset &listing)
{
    Sale sale;
    // Every field, numbers included, is taken through asString, so the number fields of the result
    // hold text QVariants.
    for (const SaleColumn &column : kColumns)
        sale.setValue(column.field, listing.fieldByName(Name(column.field)).asString());
    return sale;
}
} // namespace SaleRecord

QVariant Sale::value(SaleField field) const
{
    switch (field) {
    case SaleField::Category: return category;
    case SaleField::Name: return name;
    case SaleField::Code: return code;
    case SaleField::Model: return model;
    case SaleField::Cost: return cost;
    case SaleField::Price: return price;
    case SaleField::Quantity: return quantity;
    case SaleField::Total: return total;
    case SaleField::Profit: return profit;
    case SaleField::Owed: return owed;
    case SaleField::Date: return date;
    case SaleField::Customer: return customer;
    case SaleField::Mobile: return mobile;
    case SaleField::Remark: return remark;
    case SaleField::Unit: return unit;
    case SaleField::Flag: return flag;
    }
    // Reached only for a value outside the enum; an invalid QVariant then stands for no value.
    return {};
}

void Sale::setValue(SaleField field, const QVariant &value)
{
    switch (field) {
    case SaleField::Category: category = value.toString(); break;
    case SaleField::Name: name = value.toString(); break;
    case SaleField::Code: code = value.toString(); break;
    case SaleField::Model: model = value.toString(); break;
    // Amounts keep the QVariant as given, whether a number or typed text, while text fields are
    // converted with toString.
    case SaleField::Cost: cost = value; break;
    case SaleField::Price: price = value; break;
    case SaleField::Quantity: quantity = value; break;
    case SaleField::Total: total = value; break;
    case SaleField::Profit: profit = value; break;
    case SaleField::Owed: owed = value; break;
    case SaleField::Date: date = value.toString(); break;
    case SaleField::Customer: customer = value.toString(); break;
    case SaleField::Mobile: mobile = value.toString(); break;
    case SaleField::Remark: remark = value.toString(); break;
    case SaleField::Unit: unit = value.toString(); break;
    case SaleField::Flag: flag = value.toString(); break;
    }
}
