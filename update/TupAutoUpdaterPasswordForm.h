// The question for a user name and password when the update server protects
// a file.
#pragma once
#include "update/UpdateDialog.h"

class QLineEdit;
class QPushButton;

class TupAutoUpdaterPasswordForm : public UpdateDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 297;
    static constexpr int kClientHeight = 141;
    static constexpr int kPanelHeight = 98;

    // `fileName` names the protected file; the user name box starts with `userName`.
    TupAutoUpdaterPasswordForm(const QString &fileName, const QString &userName, QWidget *parent = nullptr);

    QLabel *UsernameLab;
    QLineEdit *UsernameEdit;
    QLabel *PasswordLab;
    QLineEdit *PasswordEdit; // shows "*" for each character
    QPushButton *OKBtn;      // accepts
    QPushButton *CancelBtn;  // rejects (also Esc)
};
