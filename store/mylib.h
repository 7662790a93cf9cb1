// The few routines every window uses: refusing an empty required input, running
// one statement on a query, and filling a drop-down list with a column's values.
#pragma once
#include "Sql.h"

class Dataset;
class QComboBox;
class QLineEdit;

// The text without blanks at either end. Blank is every character up to the space
// (control characters included) and every Unicode white space, such as the
// ideographic space of a Chinese input method. Whatever is checked with
// RequireText and then stored is trimmed by this, so a field that passes never
// turns into nothing.
QString TrimBlanks(const QString &text);

// True when the field holds something besides blanks; otherwise warns with the
// message, puts the focus on the field and returns false.
bool RequireText(QLineEdit *field, const QString &message);
bool RequireChoice(QComboBox *box, const QString &message);

// Closes the query, gives it the statement and opens it on the first row. A
// statement the engine refuses leaves the query closed and throws its error.
void RunQuery(Dataset &query, const Sql &sql);
// The same, for a statement that returns no rows; the query stays closed.
void RunStatement(Dataset &query, const Sql &sql);
// Opens the query on the column's distinct values of the table, in order.
void OpenDistinctValues(Dataset &query, const QString &column, const QString &table);
// Replaces the combo box's list and text with the column's distinct values.
void LoadComboItems(Dataset &query, const QString &column, const QString &table, QComboBox *box);
