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

    // left: unlock
    QFrame *Panel1;
    QLabel *LabeledEdit1Label;
    QLineEdit *LabeledEdit1; // the super administrator's password
    QPushButton *BitBtn3;    // 登录
    QPushButton *BitBtn2;    // 退出
    // middle: the accounts
    QFrame *Panel2;
    QLabel *Label1;
    QListWidget *ListBox1;
    // right: the three functions
    QFrame *Panel3;
    QTabWidget *PageControl1;
    QLabel *Label10;
    QLabel *Label6;
    QLineEdit *Edit5; // the name whose password is reset
    QPushButton *BitBtn5;
    QPushButton *BitBtn4;
    QLabel *Label7;
    QLineEdit *Edit6; // the name to add
    QPushButton *BitBtn7;
    QLabel *Label11;
    QLabel *Label9;
    QLineEdit *Edit7; // the name to delete
    QPushButton *BitBtn9;

    // Whether the super administrator's password has been entered.
    bool isUnlocked() const;

    void BitBtn3Click();
    void BitBtn2Click() { close(); }
    void ListBox1Click();
    void BitBtn5Click();
    void BitBtn4Click();
    void BitBtn7Click();
    void BitBtn9Click();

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
