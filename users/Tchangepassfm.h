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

    QLabel *Label1;
    QComboBox *ComboBox1; // the account
    QLabel *Label2;
    QLineEdit *Edit1; // old password
    QLabel *Label26;
    QLineEdit *Edit14; // new password
    QLabel *Label27;
    QLineEdit *Edit15; // new password again
    QPushButton *bitbtn4;
    QPushButton *BitBtn1;
    QCheckBox *CheckBox1;
    QLabel *Label28;

    void bitbtn4Click();
    void BitBtn1Click() { close(); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool oldPasswordMatches(const QString &userName, const QString &oldPassword);

    Tdmfm &m_dm;
};
