/*
 * Builds the upgrade question: Yes accepts and Later rejects. The two buttons sit side by side in
 * the middle of the bottom panel, and the announcement's message is set into the question text.
 */
#include "update/TupAutoUpdaterUpgradeMessageForm.h"

#include "platform/MessageBoxes.h"
#include "platform/WindowLayout.h"
#include "update/UpgradeText.h"

#include <QPushButton>

namespace {
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 27;
} // namespace

using WindowLayout::place;

TupAutoUpdaterUpgradeMessageForm::TupAutoUpdaterUpgradeMessageForm(const QString &message, QWidget *parent)
    : UpdateDialog(parent, "Icon", QStyle::SP_MessageBoxQuestion, kClientWidth, kClientHeight, kPanelHeight)
{
    setObjectName(QStringLiteral("TupAutoUpdaterUpgradeMessageForm"));
    setWindowTitle(UpgradeText(UpgradeSlot::WizardCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    // The buttons are centred on both axes. Vertically: (45 - 27) / 2 = 9 pixels from the panel's
    // top. Horizontally each sits 4 pixels off the middle: Yes at 318 / 2 - 96 - 4 = 55, and Later
    // at 163.
    const int buttonTop = (kPanelHeight - kButtonHeight) / 2;
    YesBtn = place(new QPushButton(UpgradeText(UpgradeSlot::YesButton), BottomPanel), "YesBtn",
                   kClientWidth / 2 - kButtonWidth - 4, buttonTop, kButtonWidth, kButtonHeight);
    YesBtn->setDefault(true);
    LaterBtn = place(new QPushButton(UpgradeText(UpgradeSlot::LaterButton), BottomPanel), "LaterBtn",
                     kClientWidth / 2 + 4, buttonTop, kButtonWidth, kButtonHeight);
    connect(YesBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(LaterBtn, &QPushButton::clicked, this, &QDialog::reject);

    // A non-empty message gets a line break before and after it, so it stands as a block of its
    // own in the question. An empty message adds nothing.
    const QString block = message.isEmpty() ? QString() : u'\n' + message + u'\n';
    setText(FormatUpgradeText(UpgradeSlot::NewerVersion, {MessageBoxes::kAppTitle, block}));
}
