// The data module: the one database connection and the shared objects every
// window reads and writes through.
#pragma once
#include "store/AppendTable.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/DataSource.h"
#include "store/DatabaseLock.h"

#include <QObject>

class Tdmfm : public QObject {
    Q_OBJECT
    // Keeps a restore from replacing the file while the program has it open;
    // taken before the connection opens and given up after it has closed.
    DatabaseLock m_lock;

public:
    // Opens the database at once; throws DatabaseError when it cannot (or when a
    // restore keeps replacing the file).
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
