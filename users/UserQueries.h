// The statements on the user accounts that find an account by its name (and
// password): names and passwords compare without regard to ASCII letter case on
// either engine.
#pragma once
#include "store/Sql.h"

class Dialect;

namespace UserQueries {
// The accounts of that name with that password (one row each, column username).
Sql Matching(const Dialect &dialect, const QString &userName, const QString &password);
// Gives every account of that name the password.
Sql SetPassword(const Dialect &dialect, const QString &userName, const QString &password);
// Removes every account of that name.
Sql Remove(const Dialect &dialect, const QString &userName);
} // namespace UserQueries
