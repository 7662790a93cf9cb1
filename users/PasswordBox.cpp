/*
 * Sets up a password box with a length limit, masked echo, and a character filter that lets only
 * ASCII letters and digits through.
 */
#include "users/PasswordBox.h"

#include "platform/CharacterFilter.h"

#include <QLineEdit>

namespace {
bool allowed(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
} // namespace

namespace PasswordBox {
void Configure(QLineEdit *box)
{
    box->setMaxLength(kMaxLength);
    box->setEchoMode(QLineEdit::Password);
    CharacterFilter::Install(box, allowed);
}
} // namespace PasswordBox
