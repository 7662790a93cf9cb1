// The password boxes of the account windows: at most 10 letters and digits, each
// shown as "*". Any other character the user types or pastes is dropped.
#pragma once

class QLineEdit;

namespace PasswordBox {
inline constexpr int kMaxLength = 10;
void Configure(QLineEdit *box);
}
