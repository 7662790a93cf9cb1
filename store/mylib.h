// The few routines every window uses to run SQL: one statement on a query, a
// column's distinct values, and the trimming of what is stored from a field.
#pragma once
#include "store/Sql.h"

class Dataset;

// The text without blanks at either end. Blank is every character up to the space
// (control characters included) and every Unicode white space, such as the
// ideographic space of a Chinese input method. Whatever is checked with
// RequireText and then stored is trimmed by this, so a field that passes never
// turns into nothing.
QString TrimBlanks(const QString &text);

// Closes the query, gives it the statement and opens it on the first row. A
// statement the engine refuses leaves the query closed and throws its error.
void RunQuery(Dataset &query, const Sql &sql);
// The same, for a statement that returns no rows; the query stays closed.
void RunStatement(Dataset &query, const Sql &sql);
// Opens the query on the column's distinct values of the table, in order; texts
// that differ only in letter case count as one.
void OpenDistinctValues(Dataset &query, const QString &column, const QString &table);
