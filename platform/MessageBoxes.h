// Every message box of the program goes through here: each is a dialog of the
// window the user is working in (centred over it, only a close box, wide enough
// for its caption), and tests can answer boxes without a modal loop and check
// what the user would have been told.
#pragma once
#include <QMessageBox>
#include <QString>
#include <functional>

struct MessageBoxRequest {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

namespace MessageBoxes {

// The application title, the caption of information and error boxes.
inline const QString kAppTitle = QStringLiteral("Tallywick");

// Outcome such as "增加数据成功！": caption "Tallywick", no icon, OK.
void ShowInfo(const QString &text);
// The input routines' warning: caption "Warning", warning icon, OK.
void ShowWarning(const QString &text);
// A failure no handler caught: caption "Tallywick", error icon, OK.
void ShowError(const QString &text);
// Destructive command: caption "警告！", warning icon, OK and Cancel with Cancel
// preselected. True only when the user chose OK.
bool Confirm(const QString &text);
// Any other box; returns the button chosen.
QMessageBox::StandardButton Ask(const MessageBoxRequest &request);

// Test seam: while an answerer is installed no box is shown; the answerer sees each
// request and returns the button the "user" chose. Pass nullptr to show real boxes.
using Answerer = std::function<QMessageBox::StandardButton(const MessageBoxRequest &)>;
void SetAnswerer(Answerer answerer);
// Test seam for the real boxes (no answerer installed): the watcher gets each box
// once it is on screen, and must end it with the "user's" button (done()).
using Watcher = std::function<void(QMessageBox &)>;
void SetWatcher(Watcher watcher);

} // namespace MessageBoxes
