/*
 * Turns the ticked conditions of the quick query box into a sale query and runs it on the ledger.
 * Statement collects a "%" pattern for each ticked text field that holds text, plus the date range
 * when its box is ticked. It then leaves the SQL to SaleQueries::Matching for the ledger's
 * dialect, and Run lists the result.
 */
#include "ledger/QuickQuery.h"

#include "ledger/DateField.h"
#include "ledger/QuickQueryBox.h"
#include "platform/MessageBoxes.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "store/SaleQueries.h"

#include <QCheckBox>
#include <QLineEdit>

namespace QuickQuery {

namespace {
// Where in the field the typed text may stand: anywhere, or at its end.
enum class Match { Anywhere, AtEnd };
} // namespace

Sql Statement(const QuickQueryBox &box, const Dialect &dialect)
{
    SaleQueries::Filter filter;
    auto textCondition = [&](const QCheckBox *tick, const QLineEdit *edit, SaleField field, Match match) {
        // A ticked box whose field is empty adds no condition, so it does not narrow the list.
        if (!tick->isChecked() || edit->text().isEmpty())
            return;
        // Anywhere wraps the text in "%" on both sides, while AtEnd puts one only in front. Typed
        // "12" thus gives "%12", which matches values that end in 12.
        const QString pattern = QStringLiteral("%") + edit->text() + (match == Match::Anywhere ? QStringLiteral("%") : QString());
        filter.patterns.emplace_back(field, pattern);
    };
    textCondition(box.CheckBox1, box.Edit24, SaleField::Category, Match::Anywhere);
    textCondition(box.CheckBox2, box.Edit23, SaleField::Name, Match::AtEnd);
    textCondition(box.CheckBox3, box.Edit25, SaleField::Code, Match::AtEnd);
    textCondition(box.CheckBox4, box.Edit29, SaleField::Model, Match::Anywhere);
    if (box.CheckBox7->isChecked())
        filter.dates = {box.DBDateTimeEdit2->date(), box.DBDateTimeEdit3->date()};
    return SaleQueries::Matching(dialect, filter);
}

void Run(const QuickQueryBox &box, Dataset &ledger)
{
    const bool anyTicked = box.CheckBox1->isChecked() || box.CheckBox2->isChecked() || box.CheckBox3->isChecked()
        || box.CheckBox4->isChecked() || box.CheckBox7->isChecked();
    // The message only informs: the query below still runs, with no condition taken from the box.
    if (!anyTicked)
        MessageBoxes::ShowInfo(QStringLiteral("请选择查询条件并在相应的文本框中输入文字或数字"));
    RunQuery(ledger, Statement(box, ledger.dialect()));
}

} // namespace QuickQuery
