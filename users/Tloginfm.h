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

    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    QPushButton *bitbtn4;
    QPushButton *BitBtn1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;

    void FormShow();
    void bitbtn4Click();
    void BitBtn1Click();

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void FormClose();

    Tdmfm &m_dm;
    LoginHost &m_host;
    int m_tag = kUndecided;
};
