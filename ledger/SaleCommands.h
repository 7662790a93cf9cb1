// What the shopkeeper does with one sale: add the panel's sale, load a listed sale
// into the panel, save the changes back to that same sale, delete the current one.
#pragma once
#include <QObject>

class EntryPanel;
class Tdmfm;

class SaleCommands : public QObject {
    Q_OBJECT
public:
    SaleCommands(Tdmfm &dm, EntryPanel &panel, QObject *parent = nullptr);

    // "新  增": checks the required fields and appends the sale.
    void Add();
    // Double click on the grid: fills the panel from the current sale.
    void LoadCurrent();
    // "修  改": writes the panel into the sale it was loaded from.
    void Modify();
    // "删 除": removes the current sale.
    void DeleteCurrent();

signals:
    // A sale was added or changed; the ledger has been listed again.
    void saleSaved();
    void saleDeleted();

private:
    bool requiredFieldsFilled() const;

    Tdmfm &m_dm;
    EntryPanel &m_panel;
    qint64 m_loadedSale = -1;
    // The date field's text right after the load, to tell whether the user changed it.
    QString m_loadedDate;
};
