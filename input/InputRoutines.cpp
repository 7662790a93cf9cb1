/*
 * Checks required inputs and fills drop-down lists from the database. RequireText and
 * RequireChoice both hand a control's current text to one shared check, and LoadComboItems reruns
 * a distinct-values query and copies each row into the box.
 */
#include "input/InputRoutines.h"

#include "platform/MessageBoxes.h"
#include "store/Dataset.h"
#include "store/mylib.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
bool require(QWidget *control, const QString &text, const QString &message)
{
    // A text of blanks alone counts as empty, so "  " fails just as "" does.
    if (!TrimBlanks(text).isEmpty())
        return true;
    MessageBoxes::ShowWarning(message);
    // The focus moves to the control after the warning, so the user lands where the input is
    // missing.
    control->setFocus();
    return false;
}
} // namespace

bool RequireText(QLineEdit *field, const QString &message) { return require(field, field->text(), message); }

bool RequireChoice(QComboBox *box, const QString &message) { return require(box, box->currentText(), message); }

void LoadComboItems(Dataset &query, const QString &column, const QString &table, QComboBox *box)
{
    box->clear();
    box->setEditText(QString());
    OpenDistinctValues(query, column, table);
    const int count = query.recordCount();
    // Looked up once; each asString is read after the previous next(), so the loop yields each
    // record's value in turn.
    const Field field = query.fieldByName(column);
    for (int i = 0; i < count; ++i) {
        box->addItem(field.asString());
        query.next();
    }
}
