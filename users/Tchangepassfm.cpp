/*
 * Builds the change-password window. Its button checks the chosen account, the old password and
 * the repeated new one before writing the new password through UserQueries. All database work goes
 * through the shared query of Tdmfm: FormShow fills the account list from it and FormClose closes
 * it. Enter moves from the old password to the new one, then to its repetition, then to the
 * button.
 */
#include "users/Tchangepassfm.h"

#include "input/InputRoutines.h"
#include "platform/AppFonts.h"
#include "platform/EnterChain.h"
#include "platform/ErrorReport.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowLayout.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "store/Tdmfm.h"
#include "users/PasswordBox.h"
#include "users/UserQueries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using WindowLayout::place;

Tchangepassfm::Tchangepassfm(Tdmfm &dm, QWidget *owner)
    : ChildWindow(owner, QStringLiteral("更改密码"), QSize(296, 160)), m_dm(dm)
{
    setObjectName(QStringLiteral("changepassfm"));
    setFont(AppFonts::SongTi(12));

    Label1 = place(new QLabel(QStringLiteral("选择操作员"), this), "Label1", 24, 12, 72, 18);
    ComboBox1 = place(new QComboBox(this), "ComboBox1", 100, 10, 172, 22);
    Label2 = place(new QLabel(QStringLiteral("输入旧密码"), this), "Label2", 24, 39, 72, 18);
    Edit1 = place(new QLineEdit(this), "Edit1", 100, 37, 172, 22);
    Label26 = place(new QLabel(QStringLiteral("输入新密码"), this), "Label26", 24, 66, 72, 18);
    Edit14 = place(new QLineEdit(this), "Edit14", 100, 64, 172, 22);
    Label27 = place(new QLabel(QStringLiteral("新密码重复"), this), "Label27", 24, 93, 72, 18);
    Edit15 = place(new QLineEdit(this), "Edit15", 100, 91, 172, 22);
    CheckBox1 = place(new QCheckBox(QStringLiteral("更改完毕退出"), this), "CheckBox1", 22, 120, 100, 20);
    CheckBox1->setChecked(true);
    bitbtn4 = place(new QPushButton(QStringLiteral("更改密码"), this), "bitbtn4", 130, 117, 72, 26);
    BitBtn1 = place(new QPushButton(QStringLiteral("退出"), this), "BitBtn1", 208, 117, 64, 26);
    Label28 = place(new QLabel(QStringLiteral("提示：密码只能输入字母和数字，最长10个字符！"), this), "Label28", 8, 144,
                    284, 14);

    // All three boxes get the same limits as the login box, so any new password can be typed again
    // at login.
    for (QLineEdit *box : {Edit1, Edit14, Edit15})
        PasswordBox::Configure(box);
    EnterChain::Link(Edit1, Edit14);
    EnterChain::Link(Edit14, Edit15);
    EnterChain::Link(Edit15, bitbtn4);
    bitbtn4->setAutoDefault(true);
    BitBtn1->setAutoDefault(true);

    // Picking an account with the mouse or the keyboard moves straight on to the old password.
    connect(ComboBox1, &QComboBox::activated, Edit1, qOverload<>(&QWidget::setFocus));
    connect(bitbtn4, &QPushButton::clicked, this, ErrorReport::Guarded(this, &Tchangepassfm::bitbtn4Click));
    connect(BitBtn1, &QPushButton::clicked, this, &Tchangepassfm::BitBtn1Click);
}

void Tchangepassfm::FormShow()
{
    LoadComboItems(m_dm.ADOQuery1, QStringLiteral("username"), QStringLiteral("userdb"), ComboBox1);
    ComboBox1->setCurrentIndex(-1); // the user picks the account; none is assumed
    ComboBox1->setFocus();
}

void Tchangepassfm::bitbtn4Click()
{
    // The account name is taken as shown; only the password texts are trimmed of blanks.
    const QString userName = ComboBox1->currentText();
    const QString oldPassword = TrimBlanks(Edit1->text());
    const QString newPassword = TrimBlanks(Edit14->text());
    const QString repetition = TrimBlanks(Edit15->text());
    // Without an account the update would silently change nothing.
    if (!RequireChoice(ComboBox1, QStringLiteral("必须选择操作员！")))
        return;
    if (!RequireText(Edit1, QStringLiteral("必须输入旧口令！")))
        return;
    if (!RequireText(Edit14, QStringLiteral("新口令长度不能为空！")))
        return;
    // The two trimmed texts are compared, so a trailing blank in just one box does not count as a
    // difference.
    if (newPassword != repetition) {
        MessageBoxes::ShowInfo(QStringLiteral("两次输入的密码不一致！请重新输入！"));
        Edit15->clear();
        Edit15->setFocus();
        return;
    }
    // Anyone at the counter can open this window, so only someone who knows the
    // account's password may change it.
    if (!oldPasswordMatches(userName, oldPassword)) {
        MessageBoxes::ShowWarning(QStringLiteral("旧口令不正确！请重新输入！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    // Written only once every check has passed; the running login keeps its state until the next
    // start.
    RunStatement(m_dm.ADOQuery1, UserQueries::SetPassword(m_dm.ADOQuery1.dialect(), userName, newPassword));
    MessageBoxes::ShowInfo(QStringLiteral("你已经成功修改了密码！下次运行程序时生效！"));
    // With the box ticked the window closes. The fields are cleared either way, so no password
    // stays in them.
    if (CheckBox1->isChecked())
        close();
    Edit15->clear();
    Edit14->clear();
    Edit1->clear();
}

bool Tchangepassfm::oldPasswordMatches(const QString &userName, const QString &oldPassword)
{
    // The same comparison as the login: text equality without regard to letter case.
    RunQuery(m_dm.ADOQuery1, UserQueries::Matching(m_dm.ADOQuery1.dialect(), userName, oldPassword));
    // Any matching record counts here, while the login needs exactly one.
    const bool matches = m_dm.ADOQuery1.recordCount() > 0;
    // Closed at once, so the shared query is free for the update that follows.
    m_dm.ADOQuery1.close();
    return matches;
}

// Closing the shared query on the way out leaves no result of this window open in Tdmfm.
void Tchangepassfm::FormClose() { m_dm.ADOQuery1.close(); }
