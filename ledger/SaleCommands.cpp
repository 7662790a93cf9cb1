/*
 * Carries out the sale commands against the ledger dataset, the append table for new sales and the
 * entry panel. loadCurrent records which row it loaded and the date text the panel then showed.
 * modify relies on both: it finds that row again even if the grid has moved, and leaves the date
 * column alone while its text still matches. add and modify list the ledger again and emit
 * saleSaved. deleteCurrent emits saleDeleted, also when the row had already gone.
 */
#include "ledger/SaleCommands.h"

#include "ledger/EntryPanel.h"
#include "ledger/LedgerGrid.h"
#include "platform/MessageBoxes.h"
#include "store/AppendTable.h"
#include "store/DatabaseError.h"
#include "store/Dataset.h"
#include "store/SaleRecord.h"

#include <QPushButton>

namespace {
const QString kSaleGone = QStringLiteral("要修改的销售记录已不存在，未做修改！");
const QString kDeletedSaleGone = QStringLiteral("要删除的销售记录已不存在！");
} // namespace

SaleCommands::SaleCommands(Dataset &ledger, AppendTable &newSales, EntryPanel &panel, QObject *parent)
    : QObject(parent), m_ledger(ledger), m_newSales(newSales), m_panel(panel)
{
}

void SaleCommands::add()
{
    if (!m_panel.requiredFieldsFilled())
        return;
    // New sales are read with blank number fields kept, while modify reads the panel with them
    // trimmed.
    const Sale sale = m_panel.sale(EntryPanel::NumberBlanks::Kept);
    m_newSales.append();
    try {
        for (const SaleColumn &column : SaleRecord::Columns())
            m_newSales.setFieldValue(SaleRecord::Name(column.field), sale.value(column.field));
        m_newSales.post();
    } catch (...) {
        m_newSales.cancel(); // a sale is added whole or not at all
        throw;
    }
    MessageBoxes::ShowInfo(QStringLiteral("增加数据成功！"));
    LedgerGrid::ListAllRecords(m_ledger);
    m_panel.Button3->setEnabled(false);
    emit saleSaved();
}

void SaleCommands::loadCurrent()
{
    if (!m_ledger.isActive() || m_ledger.recNo() < 0)
        return;
    const Sale sale = SaleRecord::ShownSale(m_ledger);
    // An empty category is taken as no sale shown, and the panel is left as it was.
    if (sale.category.isEmpty())
        return;
    m_loadedSale = m_ledger.rowId();
    m_panel.show();
    m_panel.raise();
    m_panel.Button3->setEnabled(true);
    m_panel.showSale(sale);
    // The date is read back from the panel rather than from the sale, so modify compares two texts
    // the panel produced in the same way.
    m_loadedDate = m_panel.sale(EntryPanel::NumberBlanks::Kept).date;
}

void SaleCommands::modify()
{
    if (!MessageBoxes::Confirm(QStringLiteral("你确实要修改选中资料吗？")))
        return;
    if (!m_panel.requiredFieldsFilled())
        return;
    // The changes go to the sale that was loaded, wherever the grid stands now.
    if (!m_ledger.isActive() || !m_ledger.locate(m_loadedSale)) {
        // Listing all records may bring back a row that the current list left out. Only if the row
        // is still missing is the sale reported gone.
        LedgerGrid::ListAllRecords(m_ledger);
        if (!m_ledger.locate(m_loadedSale)) {
            MessageBoxes::ShowWarning(kSaleGone);
            return;
        }
    }
    const Sale sale = m_panel.sale(EntryPanel::NumberBlanks::Trimmed);
    m_ledger.edit();
    try {
        for (const SaleColumn &column : SaleRecord::Columns()) {
            // The flag stays as it is; so does a date the user left alone, null
            // or unreadable included.
            const bool unchanged = column.field == SaleField::Flag
                || (column.field == SaleField::Date && sale.date == m_loadedDate);
            if (!unchanged)
                m_ledger.setFieldValue(SaleRecord::Name(column.field), sale.value(column.field));
        }
        m_ledger.post();
    } catch (const RowGoneError &) {
        m_ledger.cancel();
        LedgerGrid::ListAllRecords(m_ledger);
        MessageBoxes::ShowWarning(kSaleGone);
        return;
    } catch (...) {
        m_ledger.cancel(); // the sale keeps what it had
        throw;
    }
    LedgerGrid::ListAllRecords(m_ledger);
    m_panel.hide();
    MessageBoxes::ShowInfo(QStringLiteral("修改数据成功！"));
    m_panel.Button9Click();
    m_panel.Button3->setEnabled(false);
    emit saleSaved();
}

void SaleCommands::deleteCurrent()
{
    if (!m_ledger.isActive() || m_ledger.recNo() < 0)
        return;
    if (!MessageBoxes::Confirm(QStringLiteral("你真的要删除选中资料吗？")))
        return;
    try {
        m_ledger.deleteCurrent();
    } catch (const RowGoneError &) {
        LedgerGrid::ListAllRecords(m_ledger);
        MessageBoxes::ShowWarning(kDeletedSaleGone);
        emit saleDeleted(); // gone all the same
        return;
    }
    MessageBoxes::ShowInfo(QStringLiteral("删除数据成功！"));
    emit saleDeleted();
}
