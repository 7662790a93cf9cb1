// The input routines of the windows: refusing an empty required field, and
// filling a drop-down list with a column's values.
#pragma once
#include <QString>

class Dataset;
class QComboBox;
class QLineEdit;

// True when the field holds something besides blanks (TrimBlanks); otherwise
// warns with the message, puts the focus on the field and returns false.
bool RequireText(QLineEdit *field, const QString &message);
bool RequireChoice(QComboBox *box, const QString &message);

// Replaces the combo box's list and text with the column's distinct values.
void LoadComboItems(Dataset &query, const QString &column, const QString &table, QComboBox *box);
