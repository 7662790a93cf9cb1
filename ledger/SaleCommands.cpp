#include "ledger/SaleCommands.h"

#include "input/InputRoutines.h"
#include "ledger/DateField.h"
#include "ledger/EntryPanel.h"
#include "ledger/LedgerGrid.h"
#include "platform/MessageBoxes.h"
#include "platform/NumberText.h"
#include "store/DatabaseError.h"
#include "store/mylib.h"
#include "store/Tdmfm.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// The panel's fields and their columns, in the order they are written.
struct PanelColumn {
    const char *column;
    QLineEdit *EntryPanel::*field;
    bool isNumber;
};

const PanelColumn kPanelColumns[] = {
    {"a", &EntryPanel::Edit12, false}, {"b", &EntryPanel::Edit13, false}, {"c", &EntryPanel::Edit10, false},
    {"d", &EntryPanel::Edit14, false}, {"1", &EntryPanel::Edit15, true},  {"2", &EntryPanel::Edit9, true},
    {"3", &EntryPanel::Edit21, true},  {"6", &EntryPanel::Edit16, true},  {"4", &EntryPanel::Edit27, true},
    {"5", &EntryPanel::Edit17, true},  {"e", &EntryPanel::Edit28, false}, {"f", &EntryPanel::Edit11, false},
    {"h", &EntryPanel::Edit8, false},  {"z", &EntryPanel::Edit22, false},
};

// Text columns go in without surrounding blanks; numbers are read as typed.
QString fieldValue(const EntryPanel &panel, const PanelColumn &column, bool trimNumbers)
{
    const QString text = (panel.*column.field)->text();
    return column.isNumber && !trimNumbers ? text : TrimBlanks(text);
}

const QString kSaleGone = QStringLiteral("要修改的销售记录已不存在，未做修改！");
const QString kDeletedSaleGone = QStringLiteral("要删除的销售记录已不存在！");
} // namespace

SaleCommands::SaleCommands(Tdmfm &dm, EntryPanel &panel, QObject *parent)
    : QObject(parent), m_dm(dm), m_panel(panel)
{
}

bool SaleCommands::requiredFieldsFilled() const
{
    return RequireText(m_panel.Edit13, QStringLiteral("商品名称必须输入！"))
        && RequireText(m_panel.Edit12, QStringLiteral("客户类型必须输入！"))
        && RequireText(m_panel.Edit15, QStringLiteral("进货单价必须输入！"))
        && RequireText(m_panel.Edit9, QStringLiteral("销售单价必须输入！"))
        && RequireText(m_panel.Edit21, QStringLiteral("销售数量必须输入！"));
}

void SaleCommands::Add()
{
    if (!requiredFieldsFilled())
        return;
    AppendTable &target = m_dm.ADOTable5;
    target.append();
    try {
        for (const PanelColumn &column : kPanelColumns) {
            target.setFieldValue(QLatin1String(column.column), fieldValue(m_panel, column, false));
            if (QLatin1String(column.column) == QLatin1String("f"))
                target.setFieldValue(QStringLiteral("o"), QStringLiteral("1"));
        }
        target.setFieldValue(QStringLiteral("day1"), m_panel.DBDateTimeEdit1->shownText());
        target.post();
    } catch (...) {
        target.cancel(); // a sale is added whole or not at all
        throw;
    }
    MessageBoxes::ShowInfo(QStringLiteral("增加数据成功！"));
    LedgerGrid::ListAllRecords(m_dm.ADOQuery15);
    m_panel.Button3->setEnabled(false);
    emit saleSaved();
}

void SaleCommands::LoadCurrent()
{
    Dataset &ledger = m_dm.ADOQuery15;
    if (!ledger.isActive() || ledger.recNo() < 0 || ledger.fieldByName(QStringLiteral("a")).asString().isEmpty())
        return;
    m_loadedSale = ledger.rowId();
    m_panel.show();
    m_panel.raise();
    m_panel.Button3->setEnabled(true);
    // The prices fill in before the stored total and profit, so the panel ends
    // up showing what was stored even where the computation differs.
    for (const PanelColumn &column : kPanelColumns)
        (m_panel.*column.field)->setText(ledger.fieldByName(QLatin1String(column.column)).asString());
    m_panel.DBDateTimeEdit1->showStoredDate(ledger.fieldByName(QStringLiteral("day1")).asString());
    m_loadedDate = m_panel.DBDateTimeEdit1->shownText();
}

void SaleCommands::Modify()
{
    if (!MessageBoxes::Confirm(QStringLiteral("你确实要修改选中资料吗？")))
        return;
    if (!requiredFieldsFilled())
        return;
    Dataset &ledger = m_dm.ADOQuery15;
    // The changes go to the sale that was loaded, wherever the grid stands now.
    if (!ledger.isActive() || !ledger.locate(m_loadedSale)) {
        LedgerGrid::ListAllRecords(ledger);
        if (!ledger.locate(m_loadedSale)) {
            MessageBoxes::ShowWarning(kSaleGone);
            return;
        }
    }
    ledger.edit();
    try {
        for (const PanelColumn &column : kPanelColumns)
            ledger.setFieldValue(QLatin1String(column.column), fieldValue(m_panel, column, true));
        // A date the user left alone stays as stored, null or unreadable included.
        if (m_panel.DBDateTimeEdit1->shownText() != m_loadedDate)
            ledger.setFieldValue(QStringLiteral("day1"), m_panel.DBDateTimeEdit1->shownText());
        ledger.post();
    } catch (const RowGoneError &) {
        ledger.cancel();
        LedgerGrid::ListAllRecords(ledger);
        MessageBoxes::ShowWarning(kSaleGone);
        return;
    } catch (...) {
        ledger.cancel(); // the sale keeps what it had
        throw;
    }
    LedgerGrid::ListAllRecords(ledger);
    m_panel.hide();
    MessageBoxes::ShowInfo(QStringLiteral("修改数据成功！"));
    m_panel.Button9Click();
    m_panel.Button3->setEnabled(false);
    emit saleSaved();
}

void SaleCommands::DeleteCurrent()
{
    Dataset &ledger = m_dm.ADOQuery15;
    if (!ledger.isActive() || ledger.recNo() < 0)
        return;
    if (!MessageBoxes::Confirm(QStringLiteral("你真的要删除选中资料吗？")))
        return;
    try {
        ledger.deleteCurrent();
    } catch (const RowGoneError &) {
        LedgerGrid::ListAllRecords(ledger);
        MessageBoxes::ShowWarning(kDeletedSaleGone);
        emit saleDeleted(); // gone all the same
        return;
    }
    MessageBoxes::ShowInfo(QStringLiteral("删除数据成功！"));
    emit saleDeleted();
}
