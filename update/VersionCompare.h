// Comparing release versions and release dates of the update check.
#pragma once
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

// +1, 0 or -1. Both texts are read as four dot-separated parts ("1.2" is
// 1.2.0.0); the first pair that differs decides. When a part is not 1 to 18
// ASCII digits, the two whole texts are compared byte by byte instead.
int CompareVersions(QByteArrayView a, QByteArrayView b);

// "month/day/year" in decimal digits, e.g. "12/19/2011"; nothing for anything
// else or an impossible date.
std::optional<QDate> ParseVersionDate(QByteArrayView text);
// "12/19/2011": two-digit month and day, four-digit year.
QString FormatVersionDate(const QDate &date);
