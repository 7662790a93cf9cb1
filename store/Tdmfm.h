// The data module: the one database connection and the shared objects every
// window reads and writes through.
#pragma once
#include "store/AppendTable.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/DataSource.h"

#include <QObject>

class Tdmfm : public QObject {
    Q_OBJECT
public:
    // Opens the database at once; throws DatabaseError when it cannot.
    explicit Tdmfm(const QString &databasePath, QObject *parent = nullptr);

    // The one connection to the database file.
    Connection ADOConnection1;
    // General query: logins, the login log, the user windows.
    Dataset ADOQuery1;
    // The ledger the grid shows; edits and deletes write to table data.
    Dataset ADOQuery15;
    // Feeds ADOQuery15 to the ledger grid.
    DataSource DataSource15;
    // New sales are appended here.
    AppendTable ADOTable5;
};
