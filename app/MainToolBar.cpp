/*
 * Builds the main window's toolbar: six fixed-size buttons with text under the icon, added in
 * order through addButton and each given its picture, plus the drop-down menu of the settings
 * button. The main window connects to the public button and menu members directly. The delete
 * button starts disabled.
 */
#include "app/MainToolBar.h"

#include "app/ToolBarPictures.h"

#include <QMenu>
#include <QToolButton>

MainToolBar::MainToolBar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("ToolBar2"));
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setMovable(false);
    setFloatable(false);

    ToolButton7 = addButton("ToolButton7", QStringLiteral("新 建"));
    ToolButton19 = addButton("ToolButton19", QStringLiteral("删 除"));
    // Stays disabled until the main window enables it, which happens when a grid cell is clicked.
    ToolButton19->setEnabled(false);
    ToolButton22 = addButton("ToolButton22", QStringLiteral("打 印"));
    ToolButton17 = addButton("ToolButton17", QStringLiteral("导 出"));
    ToolButton18 = addButton("ToolButton18", QStringLiteral("设 置"));
    ToolButton1 = addButton("ToolButton1", QStringLiteral("技术支持"));
    using ToolBarPictures::Make, ToolBarPictures::Picture;
    ToolButton7->setIcon(Make(Picture::NewSheet));
    ToolButton19->setIcon(Make(Picture::DeleteSheet));
    ToolButton22->setIcon(Make(Picture::Printer));
    ToolButton17->setIcon(Make(Picture::ExportSheet));
    ToolButton18->setIcon(Make(Picture::Settings));
    ToolButton1->setIcon(Make(Picture::Support));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N15 = PopupMenu1->addAction(QStringLiteral("修改密码"));
    N13 = PopupMenu1->addAction(QStringLiteral("用户管理"));
    PopupMenu1->addSeparator();
    N19 = PopupMenu1->addAction(QStringLiteral("蓝色幻想(皮肤)"));
    N26 = PopupMenu1->addAction(QStringLiteral("黑色经典(皮肤)"));
    N32 = PopupMenu1->addAction(QStringLiteral("梦幻天空(皮肤)"));
    N42 = PopupMenu1->addAction(QStringLiteral("黑色遐想(皮肤)"));
    N52 = PopupMenu1->addAction(QStringLiteral("梦想成真(皮肤)"));
    // The two arrays must keep the same order and the length matching the loop count of 7, so that
    // each action is paired with its own object name.
    const char *names[] = {"N15", "N13", "N19", "N26", "N32", "N42", "N52"};
    QAction *items[] = {N15, N13, N19, N26, N32, N42, N52};
    for (int i = 0; i < 7; ++i)
        items[i]->setObjectName(QLatin1String(names[i]));
    ToolButton18->setMenu(PopupMenu1);
    // With InstantPopup, pressing the button opens the menu at once rather than after a delay or
    // through a separate arrow.
    ToolButton18->setPopupMode(QToolButton::InstantPopup);
}

QToolButton *MainToolBar::addButton(const char *name, const QString &caption)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    // Every button is 55 by 52 pixels with a 32 by 32 icon, matching the bar's own icon size.
    button->setFixedSize(55, 52);
    addWidget(button);
    return button;
}
