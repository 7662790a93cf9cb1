#include "mylib.h"

#include "Dataset.h"
#include "MessageBoxes.h"
#include "SqlText.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
bool isBlank(QChar c) { return c.unicode() <= ' ' || c.isSpace(); }

bool require(QWidget *control, const QString &text, const QString &message)
{
    if (!TrimBlanks(text).isEmpty())
        return true;
    MessageBoxes::ShowWarning(message);
    control->setFocus();
    return false;
}
} // namespace

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool RequireText(QLineEdit *field, const QString &message) { return require(field, field->text(), message); }

bool RequireChoice(QComboBox *box, const QString &message) { return require(box, box->currentText(), message); }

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
    const QString name = SqlText::QuotedName(column);
    RunQuery(query, Sql(QStringLiteral("select %1 from %2 group by %1 order by %1").arg(name, SqlText::QuotedName(table))));
}

void LoadComboItems(Dataset &query, const QString &column, const QString &table, QComboBox *box)
{
    box->clear();
    box->setEditText(QString());
    OpenDistinctValues(query, column, table);
    const int count = query.recordCount();
    const Field field = query.fieldByName(column);
    for (int i = 0; i < count; ++i) {
        box->addItem(field.asString());
        query.next();
    }
}
