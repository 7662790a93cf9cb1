#include "users/LoginLog.h"

#include "platform/Clock.h"
#include "platform/DateText.h"
#include "store/Dataset.h"
#include "store/mylib.h"

namespace LoginLog {

int WriteStart(Dataset &query, const QString &userName)
{
    RunStatement(query, Sql("Insert into rz (username,btime) values (?,?)",
                            {userName, DateText::FromDateTime(Clock::Now())}));
    // One program uses the file at a time, so the largest id is the one just written.
    RunQuery(query, Sql("select max(id) as maxid from rz"));
    return int(query.fieldByName(QStringLiteral("maxid")).asInteger());
}

void WriteEnd(Dataset &query, int recordId)
{
    if (recordId == 0)
        return;
    RunStatement(query, Sql("update rz set jtime=? where id=?", {DateText::FromDateTime(Clock::Now()), recordId}));
}

} // namespace LoginLog
