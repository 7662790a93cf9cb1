/*
 * Builds the account statements on userdb, each finding the account by name through the dialect's
 * case-insensitive condition. The values bound to each statement follow the order of its
 * conditions in the text.
 */
#include "users/UserQueries.h"

#include "store/Dialect.h"

namespace UserQueries {
namespace {
QString named(const Dialect &dialect) { return dialect.textEquals(QStringLiteral("username")); }
} // namespace

Sql Matching(const Dialect &dialect, const QString &userName, const QString &password)
{
    // The password condition fills %1 ahead of the name condition, so the password is bound first;
    // swapping only one of these orders would compare each value against the other column.
    return Sql(QStringLiteral("select username from userdb where %1 and %2")
                   .arg(dialect.textEquals(QStringLiteral("passwd")), named(dialect)),
               {password, userName});
}

Sql SetPassword(const Dialect &dialect, const QString &userName, const QString &password)
{
    return Sql(QStringLiteral("update userdb set passwd=? where %1").arg(named(dialect)), {password, userName});
}

Sql Remove(const Dialect &dialect, const QString &userName)
{
    return Sql(QStringLiteral("delete from userdb where %1").arg(named(dialect)), {userName});
}
} // namespace UserQueries
