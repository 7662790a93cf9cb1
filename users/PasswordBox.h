// The password boxes of the account windows: at most 10 letters and digits, each
// shown as "*". Any other character is dropped, whether typed or pasted.
#pragma once

class QLineEdit;

namespace PasswordBox {
inline constexpr int kMaxLength = 10;
void Configure(QLineEdit *box);
}
