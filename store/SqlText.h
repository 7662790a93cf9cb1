// Writing program-chosen names (never user text) into statement text.
#pragma once
#include <QString>

namespace SqlText {
// A table or column name between double quotes, safe for any name.
inline QString QuotedName(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
} // namespace SqlText
