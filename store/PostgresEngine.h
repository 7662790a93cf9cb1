// The shared engine: a PostgreSQL database on a server, reached through libpq
// with any connection URI (host, port, user, sslmode, ~/.pgpass ...). Several
// tills use one database; a database without the program's tables gets them.
// A connection the server has lost is made again by the next statement.
#pragma once
#include "store/Dialect.h"
#include "store/Engine.h"

struct pg_conn;

class PostgresEngine : public Engine {
public:
    // Connects (see OpenMode); throws DatabaseError with libpq's reason when the
    // server cannot be reached or refuses.
    PostgresEngine(const QString &uri, OpenMode mode);
    ~PostgresEngine() override;
    PostgresEngine(const PostgresEngine &) = delete;
    PostgresEngine &operator=(const PostgresEngine &) = delete;

    std::unique_ptr<ResultRows> query(const Sql &sql) override;
    qint64 execute(const Sql &sql) override;
    const Dialect &dialect() const override { return m_dialect; }

    // The live connection, made again first when the last one was lost.
    pg_conn *connection();

private:
    void prepareSession();
    void ensureSchema();

    pg_conn *m_conn = nullptr;
    PostgresDialect m_dialect;
};
