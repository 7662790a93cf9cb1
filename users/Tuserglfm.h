// The user management window: once the super administrator's password has been
// entered in it, accounts can be added and deleted and passwords reset to "847".
#pragma once
#include "platform/ChildWindow.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class Tdmfm;

class Tuserglfm : public ChildWindow {
    Q_OBJECT
public:
    Tuserglfm(Tdmfm &dm, QWidget *owner);

    QFrame *Panel1;             // left: unlocking the window
    QLabel *LabeledEdit1Label;  // 管理员密码：
    QLineEdit *LabeledEdit1;    // the super administrator's password
    QPushButton *BitBtn3;       // 登录
    QPushButton *BitBtn2;       // 退出
    QFrame *Panel2;             // middle: the accounts
    QLabel *Label1;             // 用户列表
    QListWidget *ListBox1;      // every account's name
    QFrame *Panel3;             // right: the three functions
    QTabWidget *PageControl1;   // 初始化密码, 增加用户, 删除用户
    QLabel *Label10;            // 请在左边列表中选择用户 (reset page)
    QLabel *Label6;             // 你选择的用户名： (reset page)
    QLineEdit *Edit5;           // the name whose password is reset
    QPushButton *BitBtn5;       // 初始化密码
    QPushButton *BitBtn4;       // 提示: what resetting does
    QLabel *Label7;             // 新增用户名：
    QLineEdit *Edit6;           // the name to add
    QPushButton *BitBtn7;       // 增加用户
    QLabel *Label11;            // 请在左边列表中选择用户 (delete page)
    QLabel *Label9;             // 你选择的用户名： (delete page)
    QLineEdit *Edit7;           // the name to delete
    QPushButton *BitBtn9;       // 删除用户

    // Whether the super administrator's password has been entered.
    bool isUnlocked() const;

    void BitBtn3Click();               // 登录: checks the super administrator's password
    void BitBtn2Click() { close(); }   // 退出
    void ListBox1Click();              // puts the chosen name into the reset and delete pages
    void BitBtn5Click();               // resets the chosen account's password to "847"
    void BitBtn4Click();               // says what resetting a password does
    void BitBtn7Click();               // adds the account named in Edit6
    void BitBtn9Click();               // deletes the account named in Edit7

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void buildUnlockPanel();
    void buildListPanel();
    void buildPages();
    void fillUserList();

    Tdmfm &m_dm;
};
