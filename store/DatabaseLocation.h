// Where the ledger lives: a file's path, or a server's postgresql:// address.
#pragma once
#include <QString>

namespace DatabaseLocation {
// A PostgreSQL connection URI (postgresql:// or postgres://), not a file.
inline bool IsServer(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://")) || location.startsWith(QLatin1String("postgres://"));
}
} // namespace DatabaseLocation
