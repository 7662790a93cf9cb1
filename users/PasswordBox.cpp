#include "PasswordBox.h"

#include <QLineEdit>
#include <QValidator>

namespace {
bool allowed(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Drops the characters a password cannot hold instead of refusing the whole edit,
// so a pasted " abc1 " arrives as "abc1".
class PasswordCharacters : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (!allowed(input[i]))
                continue;
            kept += input[i];
            if (i < position)
                ++keptBeforeCursor;
        }
        input = kept;
        position = keptBeforeCursor;
        return Acceptable;
    }
};
} // namespace

namespace PasswordBox {
void Configure(QLineEdit *box)
{
    box->setMaxLength(kMaxLength);
    box->setEchoMode(QLineEdit::Password);
    box->setValidator(new PasswordCharacters(box));
}
} // namespace PasswordBox
