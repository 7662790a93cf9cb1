#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>

namespace MessageBoxes {
namespace {
Answerer &answerer()
{
    static Answerer instance;
    return instance;
}

Watcher &watcher()
{
    static Watcher instance;
    return instance;
}

// The window a box speaks for: the one the user is working in, or, while another
// program is in front, the program's first visible window.
QWidget *ownerWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    return nullptr;
}

// Room in a title bar besides the caption: the window icon, the close box and
// the frame's margins.
constexpr int kTitleBarExtras = 96;

// A message box sizes itself to its text, which may leave too little room for the
// caption in the window manager's title bar; an empty row of the caption's width
// keeps the box wide enough.
void fitCaption(QMessageBox &box)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}
} // namespace

void SetAnswerer(Answerer a) { answerer() = std::move(a); }

void SetWatcher(Watcher w) { watcher() = std::move(w); }

QMessageBox::StandardButton Ask(const MessageBoxRequest &request)
{
    if (answerer())
        return answerer()(request);
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, ownerWindow());
    // A dialog of its window: the window manager keeps it over the window and
    // offers neither minimise nor maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fitCaption(box);
    if (request.defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(request.defaultButton);
        box.setEscapeButton(request.defaultButton);
    }
    if (watcher())
        QTimer::singleShot(0, &box, [&box] { watcher()(box); });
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
