// What the shopkeeper does with one sale: add the panel's sale, load a listed sale
// into the panel, save the changes back to that same sale, delete the current one.
#pragma once
#include <QObject>

class AppendTable;
class Dataset;
class EntryPanel;

class SaleCommands : public QObject {
    Q_OBJECT
public:
    // The ledger the grid shows, the table new sales are appended to, and the panel.
    SaleCommands(Dataset &ledger, AppendTable &newSales, EntryPanel &panel, QObject *parent = nullptr);

    // "新  增": checks the required fields and appends the sale.
    void add();
    // Double click on the grid: fills the panel from the current sale.
    void loadCurrent();
    // "修  改": writes the panel into the sale it was loaded from.
    void modify();
    // "删 除": removes the current sale.
    void deleteCurrent();

signals:
    // A sale was added or changed; the ledger has been listed again.
    void saleSaved();
    void saleDeleted();

private:
    Dataset &m_ledger;
    AppendTable &m_newSales;
    EntryPanel &m_panel;
    qint64 m_loadedSale = -1;
    // The date field's text right after the load, to tell whether the user changed it.
    QString m_loadedDate;
};
