// The login window: a user name and a password checked against the accounts; a
// success opens the login log record, anything else ends the program.
#pragma once
#include <QDialog>

class LoginHost;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tdmfm;

class Tloginfm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kUndecided = 1234567890;

    Tloginfm(Tdmfm &dm, LoginHost &host, QWidget *parent = nullptr);

    // Shows the window modally without blocking the caller.
    void showModal();
    int tag() const { return m_tag; }

    QComboBox *ComboBox1;  // the account's name
    QLineEdit *Edit1;      // the password
    QPushButton *bitbtn4;  // 确定
    QPushButton *BitBtn1;  // 退出
    QLabel *Label1;        // 用户名称：
    QLabel *Label2;        // 输入密码：
    QLabel *Label3;        // 用户初始登陆密码：847

    void FormShow();       // lists the accounts, the first one chosen
    void bitbtn4Click();   // 确定: checks the name and password
    void BitBtn1Click();   // 退出: ends the program

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void FormClose();

    Tdmfm &m_dm;
    LoginHost &m_host;
    int m_tag = kUndecided;
};
