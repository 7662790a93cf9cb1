// "Now" and "today" for the whole program, settable by tests.
#pragma once
#include <QDate>
#include <QDateTime>

namespace Clock {
QDateTime Now();
QDate Today();
// Fixes the clock at the given moment; an invalid value lets it run again.
void Set(const QDateTime &moment);
} // namespace Clock
