// The ledger's own colours: teal for the entry panel's text and the totals'
// footer cells, maroon under the profit's title.
#pragma once
#include <QColor>

namespace LedgerLook {
inline const QColor kTeal(0, 128, 128);
inline const QColor kMaroon(128, 0, 0);
} // namespace LedgerLook
