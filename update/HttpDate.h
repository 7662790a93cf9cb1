// Dates of HTTP headers (Date, Last-Modified, Expires) as instants.
#pragma once
#include <QByteArrayView>

#include <optional>

// Seconds since 1970-01-01 00:00 UTC for the three forms HTTP accepts
// ("Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
// "Sun Nov  6 08:49:37 1994") and the liberties servers take with them: any
// weekday text, a day that is not a number (read as 1), two-digit years
// (below 80 in 2000-2079, else 1980-1999), a "+hhmm"/"-hhmm" offset in place
// of GMT. Nothing for an impossible date or time, or text that is no date.
std::optional<qint64> ParseHttpDate(QByteArrayView text);
