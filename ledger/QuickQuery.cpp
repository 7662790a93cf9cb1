#include "ledger/QuickQuery.h"

#include "ledger/DateField.h"
#include "ledger/QuickQueryBox.h"
#include "platform/DateText.h"
#include "platform/MessageBoxes.h"
#include "store/mylib.h"

#include <QCheckBox>
#include <QLineEdit>

namespace QuickQuery {

Sql Statement(const QuickQueryBox &box)
{
    Sql sql("select rowid, * from data where o='1' ");
    auto textCondition = [&](const QCheckBox *tick, const QLineEdit *field, const char *clause, bool anywhere) {
        if (!tick->isChecked() || field->text().isEmpty())
            return;
        sql.text += QLatin1String(clause);
        sql.params << QStringLiteral("%") + field->text() + (anywhere ? QStringLiteral("%") : QString());
    };
    textCondition(box.CheckBox1, box.Edit24, " and a like ?", true);
    textCondition(box.CheckBox2, box.Edit23, " and b like ?", false);
    textCondition(box.CheckBox3, box.Edit25, " and c like ?", false);
    textCondition(box.CheckBox4, box.Edit29, " and d like ?", true);
    if (box.CheckBox7->isChecked()) {
        sql.text += QStringLiteral(" and day1>=? and day1<=?");
        sql.params << DateText::FromDate(box.DBDateTimeEdit2->date()) << DateText::FromDate(box.DBDateTimeEdit3->date());
    }
    return sql;
}

void Run(const QuickQueryBox &box, Dataset &ledger)
{
    const bool anyTicked = box.CheckBox1->isChecked() || box.CheckBox2->isChecked() || box.CheckBox3->isChecked()
        || box.CheckBox4->isChecked() || box.CheckBox7->isChecked();
    if (!anyTicked)
        MessageBoxes::ShowInfo(QStringLiteral("请选择查询条件并在相应的文本框中输入文字或数字"));
    RunQuery(ledger, Statement(box));
}

} // namespace QuickQuery
