// What a column holds as the program uses it, and how a value set on it from a
// field's text becomes the stored value.
#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

enum class FieldKind { Text, Float, Integer, Date, DateTime };

namespace FieldKinds {
// From the column's declared type; nullptr (an expression) gives Text.
FieldKind FromDeclaredType(const char *declaredType);

// The value to store for a value set by the program: text in a number or date
// field is read as the shopkeeper types it (throws ConversionError when it cannot
// be). A null stays null.
QVariant ToStored(FieldKind kind, const QVariant &value);

// The date a date field's stored text holds (a time of day after it does not
// count); none for a text that is no date.
std::optional<QDate> StoredDate(const QString &text);
} // namespace FieldKinds
