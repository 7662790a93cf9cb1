#include "MessageBoxes.h"

#include <QApplication>
#include <QPushButton>

namespace MessageBoxes {
namespace {
Answerer &answerer()
{
    static Answerer instance;
    return instance;
}
} // namespace

void SetAnswerer(Answerer a) { answerer() = std::move(a); }

QMessageBox::StandardButton Ask(const MessageBoxRequest &request)
{
    if (answerer())
        return answerer()(request);
    QMessageBox box(request.icon, request.caption, request.text, request.buttons,
                    QApplication::activeWindow());
    if (request.defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(request.defaultButton);
        box.setEscapeButton(request.defaultButton);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ShowInfo(const QString &text)
{
    Ask({kAppTitle, text, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok});
}

void ShowWarning(const QString &text)
{
    Ask({QStringLiteral("Warning"), text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok});
}

void ShowError(const QString &text)
{
    Ask({kAppTitle, text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok});
}

bool Confirm(const QString &text)
{
    return Ask({QStringLiteral("警告！"), text, QMessageBox::Warning,
                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel})
        == QMessageBox::Ok;
}

} // namespace MessageBoxes
