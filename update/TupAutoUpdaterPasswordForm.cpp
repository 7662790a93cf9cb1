/*
 * Builds the password question on the dialog's bottom panel: a user name box, a password box, OK
 * to accept and Cancel to reject. The caller reads both boxes once the dialog returns.
 */
#include "update/TupAutoUpdaterPasswordForm.h"

#include "platform/WindowLayout.h"
#include "update/UpgradeText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using WindowLayout::place;

TupAutoUpdaterPasswordForm::TupAutoUpdaterPasswordForm(const QString &fileName, const QString &userName, QWidget *parent)
    : UpdateDialog(parent, "Image1", QStyle::SP_MessageBoxWarning, kClientWidth, kClientHeight, kPanelHeight)
{
    setObjectName(QStringLiteral("TupAutoUpdaterPasswordForm"));
    setWindowTitle(UpgradeText(UpgradeSlot::PasswordCaption));

    UsernameLab = place(new QLabel(UpgradeText(UpgradeSlot::UserName), BottomPanel), "UsernameLab", 12, 8, 90, 21);
    UsernameEdit = place(new QLineEdit(userName, BottomPanel), "UsernameEdit", 106, 8, 179, 21);
    PasswordLab = place(new QLabel(UpgradeText(UpgradeSlot::Password), BottomPanel), "PasswordLab", 12, 37, 90, 21);
    PasswordEdit = place(new QLineEdit(BottomPanel), "PasswordEdit", 106, 37, 179, 21);
    PasswordEdit->setEchoMode(QLineEdit::Password);
    // The echo mode already hides what is typed; the style sheet also sets which character is
    // shown for each typed one.
    PasswordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Buddies let a label's keyboard mnemonic, if its text has one, move the focus to the box
    // beside it.
    UsernameLab->setBuddy(UsernameEdit);
    PasswordLab->setBuddy(PasswordEdit);

    OKBtn = place(new QPushButton(UpgradeText(UpgradeSlot::OkButton), BottomPanel), "OKBtn", 98, 65, 90, 27);
    OKBtn->setDefault(true);
    CancelBtn = place(new QPushButton(UpgradeText(UpgradeSlot::CancelButton), BottomPanel), "CancelBtn", 195, 65, 90, 27);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The prompt names the protected file. Focus goes to the user name box only when no name was
    // given; otherwise it goes straight to the password box.
    setText(FormatUpgradeText(UpgradeSlot::PasswordRequest, {fileName}));
    (userName.isEmpty() ? UsernameEdit : PasswordEdit)->setFocus();
}
