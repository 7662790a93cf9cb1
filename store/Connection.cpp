#include "store/Connection.h"

#include "store/DatabaseLocation.h"
#include "store/PostgresEngine.h"
#include "store/SqliteEngine.h"

namespace {
std::unique_ptr<Engine> openEngine(const QString &location)
{
    if (DatabaseLocation::IsServer(location))
        return std::make_unique<PostgresEngine>(location);
    return std::make_unique<SqliteEngine>(location);
}
} // namespace

Connection::Connection(const QString &location)
    : m_location(location), m_isServer(DatabaseLocation::IsServer(location)), m_engine(openEngine(location))
{
}

Connection::~Connection() = default;
