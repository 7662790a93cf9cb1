// The question whether to upgrade to a newer release: the announcement's
// message, Yes and Later.
#pragma once
#include "update/UpdateDialog.h"

class QPushButton;

class TupAutoUpdaterUpgradeMessageForm : public UpdateDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 318;
    static constexpr int kClientHeight = 119;
    static constexpr int kPanelHeight = 45;

    // `message` may be empty; it is shown as plain text.
    explicit TupAutoUpdaterUpgradeMessageForm(const QString &message, QWidget *parent = nullptr);

    QPushButton *YesBtn;   // accepts: upgrade now
    QPushButton *LaterBtn; // rejects (also Esc): ask again with the next announcement
};
