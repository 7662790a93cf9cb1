// A statement as libpq takes it: "?" marks numbered $1, $2, ... and the bound
// values as text with the type the server should read them as.
#pragma once
#include "store/Sql.h"

#include <QByteArray>

#include <vector>

class PostgresStatement {
public:
    // Throws DatabaseError when the marks and the values do not pair up.
    explicit PostgresStatement(const Sql &sql);

    const char *text() const { return m_text.constData(); }
    int count() const { return int(m_types.size()); }
    const unsigned *types() const { return m_types.data(); }
    const char *const *values() const { return m_pointers.data(); }

private:
    QByteArray m_text;
    std::vector<QByteArray> m_values;
    std::vector<unsigned> m_types;
    std::vector<const char *> m_pointers;
};
