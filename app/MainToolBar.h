// The main window's toolbar and the drop-down menu of its "设 置" button.
#pragma once
#include <QToolBar>

class QAction;
class QMenu;
class QToolButton;

class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit MainToolBar(QWidget *parent = nullptr);

    QToolButton *ToolButton7;  // 新 建
    QToolButton *ToolButton19; // 删 除
    QToolButton *ToolButton22; // 打 印
    QToolButton *ToolButton17; // 导 出
    QToolButton *ToolButton18; // 设 置
    QToolButton *ToolButton1;  // 技术支持

    QMenu *PopupMenu1; // the menu of 设 置
    QAction *N15;      // 修改密码
    QAction *N13;      // 用户管理
    QAction *N19;      // 蓝色幻想(皮肤)
    QAction *N26;      // 黑色经典(皮肤)
    QAction *N32;      // 梦幻天空(皮肤)
    QAction *N42;      // 黑色遐想(皮肤)
    QAction *N52;      // 梦想成真(皮肤)

private:
    QToolButton *addButton(const char *name, const QString &caption);
};
