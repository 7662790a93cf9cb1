/*
 * Small helpers for trimming blanks and for running a statement on a dataset after closing it.
 */
#include "store/mylib.h"

#include "store/Dataset.h"
#include "store/Dialect.h"

namespace {
// Blank means any code up to space, control characters included, or Unicode white space such as
// the ideographic space.
bool isBlank(QChar c) { return c.unicode() <= ' ' || c.isSpace(); }
} // namespace

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    // The second loop stops at begin, so text that is all blank gives an empty string.
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

void RunQuery(Dataset &query, const Sql &sql)
{
    query.close();
    query.setSql(sql);
    query.open();
}

void RunStatement(Dataset &query, const Sql &sql)
{
    query.close();
    query.setSql(sql);
    query.execute();
}

void OpenDistinctValues(Dataset &query, const QString &column, const QString &table)
{
    RunQuery(query, Sql(query.dialect().distinctValues(column, table)));
}
