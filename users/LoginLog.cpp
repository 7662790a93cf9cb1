#include "users/LoginLog.h"

#include "platform/Clock.h"
#include "platform/DateText.h"
#include "store/Dataset.h"
#include "store/mylib.h"

namespace LoginLog {

int WriteStart(Dataset &query, const QString &userName)
{
    // The insert hands back the id it gave: with several tills on one database
    // the largest id can already be another till's login.
    RunQuery(query, Sql("Insert into rz (username,btime) values (?,?) returning id",
                        {userName, DateText::FromDateTime(Clock::Now())}));
    const int id = int(query.fieldByName(QStringLiteral("id")).asInteger());
    query.close();
    return id;
}

void WriteEnd(Dataset &query, int recordId)
{
    if (recordId == 0)
        return;
    RunStatement(query, Sql("update rz set jtime=? where id=?", {DateText::FromDateTime(Clock::Now()), recordId}));
}

} // namespace LoginLog
