/*
 * Builds the data module. Members are constructed in declaration order, so the lock is held before
 * the connection opens and is released after it closes. Both the ledger dataset and the append
 * table are pointed at table data.
 */
#include "store/Tdmfm.h"

#include "store/SaleRecord.h"

Tdmfm::Tdmfm(const QString &databasePath, QObject *parent)
    : QObject(parent),
      m_lock(DatabaseLock::ForProgram(databasePath)),
      ADOConnection1(databasePath),
      ADOQuery1(ADOConnection1, this),
      ADOQuery15(ADOConnection1, this),
      DataSource15(&ADOQuery15, this),
      ADOTable5(ADOConnection1, this)
{
    setObjectName(QStringLiteral("dmfm"));
    ADOQuery1.setObjectName(QStringLiteral("ADOQuery1"));
    ADOQuery15.setObjectName(QStringLiteral("ADOQuery15"));
    ADOQuery15.setUpdateTable(QLatin1String(SaleRecord::kTable));
    DataSource15.setObjectName(QStringLiteral("DataSource15"));
    ADOTable5.setObjectName(QStringLiteral("ADOTable5"));
    ADOTable5.setTableName(QLatin1String(SaleRecord::kTable));
}
