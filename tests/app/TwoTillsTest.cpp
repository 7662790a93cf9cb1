// Two tills, each a whole Tallywick with its own connection, on one server database.
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "ledger/EntryPanel.h"
#include "ledger/LedgerGrid.h"
#include "tests/support/AppFixture.h"
#include "users/Tloginfm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {
// The Postgres engine lets both sessions share one server database; each session is a whole
// program with its own connection.
struct TwoTills : AppFixture {
    TwoTills() : AppFixture(EngineKind::Postgres) {}

    void SetUp() override
    {
        startLoggedIn();
        // The second till opens on the fixture's database location and logs in through its own
        // login dialog.
        other = Session::Open(db.location());
        ASSERT_TRUE(other);
        other->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return other->loginfm().isVisible(); }));
        other->loginfm().ComboBox1->setEditText("超级管理员");
        QTest::keyClicks(other->loginfm().Edit1, "847");
        QTest::mouseClick(other->loginfm().bitbtn4, Qt::LeftButton);
        // A non-zero tag shows the second login wrote its own record.
        ASSERT_NE(other->mainForm().tag(), 0);
    }

    void TearDown() override { other.reset(); }

    static QStringList names(TMainForm &till)
    {
        QStringList texts;
        // Reads the name column, found through LedgerGrid::ColumnOf, from every listed row.
        const auto *model = till.DBGrid1->view()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, LedgerGrid::ColumnOf(SaleField::Name)).data().toString();
        return texts;
    }

    std::unique_ptr<Session> other;
};
} // namespace

TEST_F(TwoTills, ASaleTypedAtOneAppearsAtTheOtherWithF5AndEachLoginHasItsRecord)
{
    QTest::mouseClick(main().ToolBar2->ToolButton7, Qt::LeftButton);
    EntryPanel &panel = *main().Panel3;
    panel.Edit12->setText("文具");
    panel.Edit13->setText("钢笔");
    panel.Edit15->setText("10");
    panel.Edit9->setText("12.5");
    // Button1 saves the sale, and the last message box reports the result.
    QTest::mouseClick(panel.Button1, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), "增加数据成功！");
    EXPECT_EQ(names(main()), QStringList{"钢笔"});
    EXPECT_EQ(names(other->mainForm()), QStringList{}) << "the other till has not listed since";

    TMainForm &otherTill = other->mainForm();
    // The other till is activated, and the test waits for that, before F5 is sent to its grid to
    // list the sales again.
    otherTill.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherTill));
    QTest::keyClick(otherTill.DBGrid1->view(), Qt::Key_F5);
    EXPECT_EQ(names(otherTill), QStringList{"钢笔"});

    EXPECT_NE(main().tag(), otherTill.tag());
    // The two tags differ and both rows exist in rz, so each login has its own record.
    EXPECT_EQ(db.scalar("select count(*) from rz where id in (?, ?)", {main().tag(), otherTill.tag()}).toInt(), 2);
}
