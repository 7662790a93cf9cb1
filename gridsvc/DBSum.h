// One total of a grid's footer: a sum, an average or a record count, kept in
// ten-thousandths together with what record-by-record upkeep needs to remember.
#pragma once
#include <QString>
#include <QtGlobal>

enum class GroupOperation { goSum, goAvg, goCount };

struct DBSum {
    QString fieldName; // empty for the record count
    GroupOperation groupOperation = GroupOperation::goSum;
    // The current record's value (or whether it counted) when its edit began.
    qint64 previousValue = 0;
    bool previousWasNull = true;
    // Averages: how many records have a value, and the sum of those values.
    int nonNullCount = 0;
    qint64 avgSum = 0;
    qint64 total = 0;
};
