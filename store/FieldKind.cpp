/*
 * Maps a column's declared type to the program's kind of value and turns values the program sets
 * into what gets stored, reading typed text through the number and date parsers.
 */
#include "store/FieldKind.h"

#include "platform/DateText.h"
#include "platform/NumberText.h"

#include <QDate>

namespace FieldKinds {

FieldKind FromDeclaredType(const char *declaredType)
{
    if (!declaredType)
        return FieldKind::Text;
    // Matching is by substring of the upper-cased type, so "bigint" gives Integer, and DATETIME is
    // tested before DATE because it contains it.
    const QByteArray type = QByteArray(declaredType).toUpper();
    if (type.contains("INT"))
        return FieldKind::Integer;
    if (type.contains("REAL") || type.contains("FLOA") || type.contains("DOUB"))
        return FieldKind::Float;
    if (type.contains("DATETIME") || type.contains("TIMESTAMP"))
        return FieldKind::DateTime;
    if (type.contains("DATE"))
        return FieldKind::Date;
    return FieldKind::Text;
}

QVariant ToStored(FieldKind kind, const QVariant &value)
{
    // Only a null of a type other than text becomes SQL null; a null text goes on to the
    // conversion below.
    if (value.isNull() && value.typeId() != QMetaType::QString)
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    switch (kind) {
    case FieldKind::Float:
        return isText ? NumberText::ToDoubleOrThrow(value.toString()) : value.toDouble();
    case FieldKind::Integer:
        // The text is read as a number and truncated toward zero, so "12.9" stores 12.
        return isText ? qint64(NumberText::ToDoubleOrThrow(value.toString())) : value.toLongLong();
    case FieldKind::Date:
        if (value.typeId() == QMetaType::QDate)
            return DateText::FromDate(value.toDate());
        return DateText::FromDate(DateText::ToDateOrThrow(value.toString()));
    case FieldKind::DateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return DateText::FromDateTime(value.toDateTime());
        return value.toString();
    case FieldKind::Text:
        break;
    }
    return value.toString();
}

std::optional<QDate> StoredDate(const QString &text) { return DateText::ToDate(text.left(10)); }

} // namespace FieldKinds
