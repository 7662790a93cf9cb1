// One total of a grid's footer: a sum, an average or a record count, kept in
// ten-thousandths together with what record-by-record upkeep needs to remember.
#pragma once
#include "gridsvc/FixedPoint.h"

#include <QString>

enum class GroupOperation { goSum, goAvg, goCount };

struct DBSum {
    QString fieldName; // empty for the record count
    GroupOperation groupOperation = GroupOperation::goSum;
    // The current record's value (or whether it counted) when its edit began.
    FixedPoint::Amount previousValue;
    bool previousWasNull = true;
    // Averages: how many records have a value, and the sum of those values.
    int nonNullCount = 0;
    FixedPoint::Amount avgSum;
    FixedPoint::Amount total;
};
