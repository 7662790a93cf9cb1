#include "store/Connection.h"

#include "store/DatabaseLocation.h"
#include "store/PostgresEngine.h"
#include "store/SqliteEngine.h"

namespace {
std::unique_ptr<Engine> openEngine(const QString &location, OpenMode mode)
{
    if (DatabaseLocation::IsServer(location))
        return std::make_unique<PostgresEngine>(location, mode);
    return std::make_unique<SqliteEngine>(location, mode);
}
} // namespace

Connection::Connection(const QString &location, Mode mode)
    : m_location(location), m_isServer(DatabaseLocation::IsServer(location)), m_engine(openEngine(location, mode))
{
}

Connection::~Connection() = default;

sqlite3 *Connection::handle() const
{
    // Only the SQLite engine has a file handle, so the cast yields nullptr for a server
    // connection.
    const auto *file = dynamic_cast<const SqliteEngine *>(m_engine.get());
    return file ? file->handle() : nullptr;
}
