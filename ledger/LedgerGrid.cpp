#include "ledger/LedgerGrid.h"

#include "gridsvc/DBGrid.h"
#include "gridsvc/DBGridSumList.h"
#include "platform/AppFonts.h"
#include "store/Dataset.h"
#include "store/mylib.h"

namespace LedgerGrid {
namespace {
const QColor kTeal(0, 128, 128);
const QColor kMaroon(128, 0, 0);

const ColumnFooter kSumFooter{.valueType = FooterValueType::fvtSum, .color = kTeal, .fontColor = Qt::white};

std::vector<GridColumn> columns()
{
    return {
        {.fieldName = "a", .title = "商品类别",
         .footer = {.valueType = FooterValueType::fvtStaticText, .value = "总计"}},
        {.fieldName = "b", .title = "商品名称", .footer = {.valueType = FooterValueType::fvtCount}},
        {.fieldName = "c", .title = "商品编码"},
        {.fieldName = "d", .title = "规格型号"},
        {.fieldName = "1", .title = "进货单价"},
        {.fieldName = "2", .title = "销售单价"},
        {.fieldName = "3", .title = "销售数量"},
        {.fieldName = "6", .title = "销售合计", .footer = kSumFooter},
        {.fieldName = "4", .title = "利 润", .textColor = Qt::red, .titleColor = kMaroon,
         .titleTextColor = Qt::white, .footer = kSumFooter},
        {.fieldName = "5", .title = "欠款金额", .textColor = Qt::black, .footer = kSumFooter},
        {.fieldName = "day1", .title = "销售日期"},
        {.fieldName = "e", .title = "客户名称"},
        {.fieldName = "f", .title = "手 机"},
        {.fieldName = "z", .title = "备 注"},
    };
}

// Widths the columns are stretched from: wide enough for a date and a mobile number.
const std::vector<int> kBaseWidths{68, 80, 64, 64, 60, 60, 60, 66, 56, 64, 88, 64, 96, 60};
} // namespace

void Configure(DBGrid &grid, DataSource &source)
{
    grid.setFont(AppFonts::SongTi(14));
    grid.setColumns(columns(), kBaseWidths);
    grid.setDataSource(&source);
    grid.sumList().setActive(true);
    grid.setHint(QStringLiteral("点列标题进行排序，双击记录进行修改"));
}

void ListAllRecords(Dataset &ledger)
{
    RunQuery(ledger, Sql("select rowid, * from data "));
    ledger.last();
}

void SortByTitle(const DBGrid &grid, Dataset &ledger, int column)
{
    if (!ledger.isActive())
        return;
    const QString field = grid.column(column).fieldName;
    ledger.setSort(grid.sortMarker(column) == SortMarker::smDown ? field : field + QStringLiteral(" DESC"));
}
} // namespace LedgerGrid
