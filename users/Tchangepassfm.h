// The change-password window: sets a new password for any account whose old
// password is known. The running login is not affected.
#pragma once
#include "platform/ChildWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tdmfm;

class Tchangepassfm : public ChildWindow {
    Q_OBJECT
public:
    Tchangepassfm(Tdmfm &dm, QWidget *owner);

    QLabel *Label1;        // 选择操作员
    QComboBox *ComboBox1;  // the account
    QLabel *Label2;        // 输入旧密码
    QLineEdit *Edit1;      // old password
    QLabel *Label26;       // 输入新密码
    QLineEdit *Edit14;     // new password
    QLabel *Label27;       // 新密码重复
    QLineEdit *Edit15;     // new password again
    QPushButton *bitbtn4;  // 更改密码
    QPushButton *BitBtn1;  // 退出
    QCheckBox *CheckBox1;  // 更改完毕退出
    QLabel *Label28;       // the hint on what a password may hold

    void bitbtn4Click();               // 更改密码: checks and stores the new password
    void BitBtn1Click() { close(); }   // 退出

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool oldPasswordMatches(const QString &userName, const QString &oldPassword);

    Tdmfm &m_dm;
};
