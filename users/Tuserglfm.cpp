/*
 * Builds the administrator's account window: an unlock panel, the user list, and three tab pages
 * for resetting a password, adding an account and removing one. The list and the pages stay
 * disabled until BitBtn3Click accepts the super administrator's password, so their buttons can
 * only be pressed after that check. All queries run through the shared query of Tdmfm. Choosing a
 * list entry copies its name into the reset and remove pages, and the add and remove handlers
 * reload the list afterwards.
 */
#include "users/Tuserglfm.h"

#include "input/InputRoutines.h"
#include "platform/AppFonts.h"
#include "platform/EnterChain.h"
#include "platform/ErrorReport.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowLayout.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "store/Schema.h"
#include "store/Tdmfm.h"
#include "users/PasswordBox.h"
#include "users/UserQueries.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using WindowLayout::place;

namespace {
// Held as QString, both for comparison with entered names and for use as query values.
const QString kSuperAdministrator = QString::fromUtf8(Schema::kSuperAdministrator);
const QString kInitialPassword = QString::fromUtf8(Schema::kInitialPassword);

// Each panel is a raised column as tall as the window, at x with the given width; the three sit at
// 0, 100 and 188.
QFrame *panel(QWidget *parent, const char *name, int x, int width)
{
    auto *frame = place(new QFrame(parent), name, x, 0, width, 152);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return frame;
}

QPushButton *button(const QString &caption, QWidget *parent, const char *name, int x, int y, int width)
{
    auto *b = place(new QPushButton(caption, parent), name, x, y, width, 26);
    // Auto-default, so Enter on a focused button presses it.
    b->setAutoDefault(true);
    return b;
}
} // namespace

Tuserglfm::Tuserglfm(Tdmfm &dm, QWidget *owner)
    : ChildWindow(owner, QStringLiteral("用户管理—(管理员专用)"), QSize(393, 152)), m_dm(dm)
{
    setObjectName(QStringLiteral("userglfm"));
    setFont(AppFonts::SongTi(12));
    buildUnlockPanel();
    buildListPanel();
    buildPages();

    connect(BitBtn3, &QPushButton::clicked, this, ErrorReport::Guarded(this, &Tuserglfm::BitBtn3Click));
    connect(BitBtn2, &QPushButton::clicked, this, &Tuserglfm::BitBtn2Click);
    // A mouse click and a move with the arrow keys both choose a user.
    connect(ListBox1, &QListWidget::itemClicked, this, &Tuserglfm::ListBox1Click);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &Tuserglfm::ListBox1Click);
    connect(BitBtn5, &QPushButton::clicked, this, ErrorReport::Guarded(this, &Tuserglfm::BitBtn5Click));
    connect(BitBtn4, &QPushButton::clicked, this, &Tuserglfm::BitBtn4Click);
    connect(BitBtn7, &QPushButton::clicked, this, ErrorReport::Guarded(this, &Tuserglfm::BitBtn7Click));
    connect(BitBtn9, &QPushButton::clicked, this, ErrorReport::Guarded(this, &Tuserglfm::BitBtn9Click));
}

void Tuserglfm::buildUnlockPanel()
{
    Panel1 = panel(this, "Panel1", 0, 100);
    LabeledEdit1Label = place(new QLabel(QStringLiteral("管理员密码："), Panel1), "LabeledEdit1Label", 8, 12, 84, 16);
    LabeledEdit1 = place(new QLineEdit(Panel1), "LabeledEdit1", 8, 30, 84, 22);
    LabeledEdit1Label->setBuddy(LabeledEdit1);
    PasswordBox::Configure(LabeledEdit1);
    BitBtn3 = button(QStringLiteral("登录"), Panel1, "BitBtn3", 8, 68, 84);
    BitBtn2 = button(QStringLiteral("退出"), Panel1, "BitBtn2", 8, 108, 84);
    EnterChain::Link(LabeledEdit1, BitBtn3);
}

void Tuserglfm::buildListPanel()
{
    Panel2 = panel(this, "Panel2", 100, 88);
    Label1 = place(new QLabel(QStringLiteral("用户列表"), Panel2), "Label1", 6, 6, 76, 16);
    ListBox1 = place(new QListWidget(Panel2), "ListBox1", 6, 24, 76, 122);
    // Stays disabled until the administrator password is accepted.
    ListBox1->setEnabled(false);
}

void Tuserglfm::buildPages()
{
    Panel3 = panel(this, "Panel3", 188, 205);
    PageControl1 = place(new QTabWidget(Panel3), "PageControl1", 4, 4, 197, 144);
    PageControl1->setEnabled(false);
    // Narrow tabs, so that all three captions fit side by side.
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));

    // The pages are created without a parent; addTab makes the tab widget their parent.
    auto *reset = new QWidget;
    reset->setObjectName(QStringLiteral("TabSheet1"));
    Label10 = place(new QLabel(QStringLiteral("请在左边列表中选择用户"), reset), "Label10", 8, 8, 180, 16);
    Label6 = place(new QLabel(QStringLiteral("你选择的用户名："), reset), "Label6", 8, 30, 180, 16);
    Edit5 = place(new QLineEdit(reset), "Edit5", 8, 48, 180, 22);
    // Read-only, so the name can come only from the list.
    Edit5->setReadOnly(true);
    BitBtn5 = button(QStringLiteral("初始化密码"), reset, "BitBtn5", 8, 82, 100);
    BitBtn4 = button(QStringLiteral("提示"), reset, "BitBtn4", 114, 82, 74);
    PageControl1->addTab(reset, QStringLiteral("初始化密码"));

    auto *add = new QWidget;
    add->setObjectName(QStringLiteral("TabSheet2"));
    Label7 = place(new QLabel(QStringLiteral("新增用户名："), add), "Label7", 8, 20, 180, 16);
    Edit6 = place(new QLineEdit(add), "Edit6", 8, 40, 180, 22);
    BitBtn7 = button(QStringLiteral("增加用户"), add, "BitBtn7", 8, 82, 100);
    PageControl1->addTab(add, QStringLiteral("增加用户"));

    auto *remove = new QWidget;
    remove->setObjectName(QStringLiteral("TabSheet3"));
    Label11 = place(new QLabel(QStringLiteral("请在左边列表中选择用户"), remove), "Label11", 8, 8, 180, 16);
    Label9 = place(new QLabel(QStringLiteral("你选择的用户名："), remove), "Label9", 8, 30, 180, 16);
    Edit7 = place(new QLineEdit(remove), "Edit7", 8, 48, 180, 22);
    Edit7->setReadOnly(true);
    BitBtn9 = button(QStringLiteral("删除用户"), remove, "BitBtn9", 8, 82, 100);
    PageControl1->addTab(remove, QStringLiteral("删除用户"));

    PageControl1->setCurrentIndex(0);
}

// True only after a successful unlock, since nothing here disables the two again.
bool Tuserglfm::isUnlocked() const { return ListBox1->isEnabled() && PageControl1->isEnabled(); }

void Tuserglfm::FormShow()
{
    // The list is filled while the window is still locked, so the names are visible but cannot be
    // chosen.
    fillUserList();
    LabeledEdit1->setFocus();
}

void Tuserglfm::fillUserList()
{
    ListBox1->clear();
    // The order the accounts were added in, duplicates included: the list shows
    // the table as it is (a server would otherwise move an account it rewrites).
    RunQuery(m_dm.ADOQuery1, Sql("select username from userdb order by rowid"));
    Dataset &query = m_dm.ADOQuery1;
    const Field name = query.fieldByName(QStringLiteral("username"));
    for (int i = 0; i < query.recordCount(); ++i) {
        ListBox1->addItem(name.asString());
        query.next();
    }
}

void Tuserglfm::BitBtn3Click()
{
    const QString password = TrimBlanks(LabeledEdit1->text());
    // Runs the same matching query as the login, for the fixed super administrator name; only
    // exactly one match unlocks the window.
    RunQuery(m_dm.ADOQuery1, UserQueries::Matching(m_dm.ADOQuery1.dialect(), kSuperAdministrator, password));
    if (m_dm.ADOQuery1.recordCount() != 1) {
        MessageBoxes::ShowInfo(QStringLiteral("密码不对！"));
        return;
    }
    MessageBoxes::ShowInfo(QStringLiteral("超级管理员登录成功！"));
    // The list and pages stay enabled for the rest of this window's life. The box is cleared, so
    // the password does not stay on screen.
    ListBox1->setEnabled(true);
    PageControl1->setEnabled(true);
    LabeledEdit1->clear();
}

void Tuserglfm::ListBox1Click()
{
    // Clearing the list emits currentRowChanged with -1; there is then no current item, and both
    // name boxes keep their text.
    if (const QListWidgetItem *chosen = ListBox1->currentItem()) {
        Edit5->setText(chosen->text());
        Edit7->setText(chosen->text());
    }
}

void Tuserglfm::BitBtn5Click()
{
    // Trimmed, so a text of only blanks counts as no choice.
    const QString name = TrimBlanks(Edit5->text());
    if (name.isEmpty()) {
        MessageBoxes::ShowInfo(QStringLiteral("请选择用户名！"));
        return;
    }
    // Any chosen name, the super administrator's included, is set to the initial password.
    RunStatement(m_dm.ADOQuery1, UserQueries::SetPassword(m_dm.ADOQuery1.dialect(), name, kInitialPassword));
    MessageBoxes::ShowInfo(QStringLiteral("已经成功将密码初始化为：847"));
}

void Tuserglfm::BitBtn4Click() { MessageBoxes::ShowInfo(QStringLiteral("初始化口令用于忘记密码的用户，将口令更改为:847")); }

void Tuserglfm::BitBtn7Click()
{
    const QString name = TrimBlanks(Edit6->text());
    // Compared after trimming, so blanks around the super administrator's name still count as that
    // name; this case returns without reloading the list.
    if (name == kSuperAdministrator) {
        MessageBoxes::ShowInfo(QStringLiteral("超级管理员只能有一个，不能增加"));
        return;
    }
    // An empty name only shows a message, then still falls through to reload the list.
    if (name.isEmpty()) {
        MessageBoxes::ShowInfo(QStringLiteral("请选择用户名！"));
    } else {
        // A new account starts with the initial password and must change it itself.
        RunStatement(m_dm.ADOQuery1,
                     Sql("insert into userdb (username, passwd) values (?, ?)", {name, kInitialPassword}));
        MessageBoxes::ShowInfo(QStringLiteral("成功添加新用户！缺省口令是：847,请此用户下次登录时及时修改口令！"));
    }
    // Reloaded on every path past the super administrator check, so a new account appears at once.
    fillUserList();
}

void Tuserglfm::BitBtn9Click()
{
    const QString name = TrimBlanks(Edit7->text());
    // The super administrator is refused before the empty check and before any question is asked.
    if (name == kSuperAdministrator) {
        MessageBoxes::ShowInfo(QStringLiteral("超级管理员不能删除！"));
        return;
    }
    if (name.isEmpty()) {
        MessageBoxes::ShowInfo(QStringLiteral("请选择用户"));
        return;
    }
    // Deleting is for good, so "No" is the preselected answer.
    const auto answer = MessageBoxes::Ask({QStringLiteral("Confirm"),
                                           QStringLiteral("你真的要删除用户：") + name + QStringLiteral("吗?"),
                                           QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                           QMessageBox::No});
    if (answer == QMessageBox::Yes) {
        // Edit7 is cleared after the removal, so the remove page no longer shows the removed name.
        RunStatement(m_dm.ADOQuery1, UserQueries::Remove(m_dm.ADOQuery1.dialect(), name));
        MessageBoxes::ShowInfo(QStringLiteral("成功删除！"));
        Edit7->clear();
    }
    // Reloaded whatever the answer, so a No refreshes the list as well.
    fillUserList();
}

// Closes the shared query that fillUserList and the handlers leave open.
void Tuserglfm::FormClose() { m_dm.ADOQuery1.close(); }
