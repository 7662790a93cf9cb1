/*
 * Builds the frame shared by the update questions. The constructor fixes the window at the given
 * client size, puts the icon at the upper left, creates an empty word-wrapped label and places the
 * bottom panel along the lower edge. setText then gives the label its only geometry, lays it out
 * for its wrapped height and moves the panel under whichever is lower, the text or the icon.
 * showEvent centres the window on the primary screen just before each show.
 */
#include "update/UpdateDialog.h"

#include "platform/WindowLayout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {
constexpr int kIconSize = 32;
constexpr int kIconMargin = 8;
} // namespace

UpdateDialog::UpdateDialog(QWidget *parent, const char *iconName, QStyle::StandardPixmap icon, int clientWidth,
                           int clientHeight, int panelHeight)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_panelHeight(panelHeight)
{
    // Closing only hides the dialog, so the pointer its owner holds stays valid.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *picture = WindowLayout::place(new QLabel(this), iconName, kIconMargin, kIconMargin, kIconSize, kIconSize);
    picture->setPixmap(style()->standardIcon(icon).pixmap(kIconSize, kIconSize));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    setFixedSize(clientWidth, clientHeight);
    // This is only a first position; setText moves the panel and resizes the window to fit the
    // text.
    BottomPanel = WindowLayout::place(new QWidget(this), "BottomPanel", 0, clientHeight - panelHeight, clientWidth,
                                      panelHeight);
}

void UpdateDialog::setText(const QString &text)
{
    Label1->setText(text);
    // The label fills the width between its left edge and the right margin; a 400-pixel window
    // gives 400 - 45 - 11 = 344.
    const int labelWidth = width() - kLabelLeft - kLabelRightMargin;
    const int labelHeight = Label1->heightForWidth(labelWidth);
    Label1->setGeometry(kLabelLeft, kLabelTop, labelWidth, labelHeight);
    // The icon stays whole however short the text.
    const int top = std::max(kLabelTop + labelHeight, kIconMargin + kIconSize + kIconMargin);
    // A one-line label 20 pixels high ends at 5 + 20 = 25, below 8 + 32 + 8 = 48, so the panel
    // starts at 48.
    setFixedSize(width(), top + m_panelHeight);
    BottomPanel->move(0, top);
}

void UpdateDialog::showEvent(QShowEvent *event)
{
    // Centres on the screen's area without docks and panels; with no primary screen the window
    // keeps the position Qt gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
