// The text of a footer total, wherever the total is shown (the grid's footer, the
// print-out): the sum in its field's format, or the overflow mark when it went
// past what a total can hold, never a wrong number.
#pragma once
#include "gridsvc/FixedPoint.h"
#include "store/FieldKind.h"

#include <QString>

namespace TotalText {
// Shown in place of a total beyond ±922,337,203,685,477.5807.
inline const QString kOverflow = QStringLiteral("超出范围");
// Says what the mark means, for a tool tip.
inline const QString kOverflowHint = QStringLiteral("合计超出可计算的范围（±922337203685477.5807）");

// A sum or average of a field of that kind: with the display format when there is
// one, else whole numbers for whole-number fields and the general format for the
// others; "0" for fields that are not added up (texts, dates).
QString Of(const FixedPoint::Amount &total, FieldKind kind, const QString &displayFormat);
} // namespace TotalText
