/*
 * Returns the current time unless a test has fixed a moment, which is kept in a function-local
 * static.
 */
#include "platform/Clock.h"

namespace Clock {
namespace {
QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime Now() { return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }
void Set(const QDateTime &moment) { fixedMoment() = moment; }
} // namespace Clock
