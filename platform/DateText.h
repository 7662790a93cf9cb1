// The program's one date format: "yyyy-mm-dd", and a date with its time as
// "yyyy-mm-dd hh:mm:ss" (the date alone at exactly midnight).
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace DateText {
inline const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QString FromDate(const QDate &date);
QString FromDateTime(const QDateTime &moment);
// Reads year-month-day (one or two digits for month and day, blanks around allowed).
std::optional<QDate> ToDate(const QString &text);
// As ToDate, throwing "'text' is not a valid date" when the text is no date.
QDate ToDateOrThrow(const QString &text);
} // namespace DateText
