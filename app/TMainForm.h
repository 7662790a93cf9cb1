// The main window: the ledger grid on top, the entry panel floating over it, the
// bottom panel with the quick query and the toolbar, and the status bar. It asks
// for a login whenever it becomes active with nobody logged in.
#pragma once
#include "skins/SkinStore.h"
#include "users/LoginHost.h"

#include <QPointer>
#include <QWidget>

class DBGrid;
class EntryPanel;
class MainToolBar;
class ProgramReturn;
class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QuickQueryBox;
class SaleCommands;
class SkinData;
class TForm4;
class TPreviewForm;
class TPrintDBGrid;
class TStatusBar;
class TupAutoUpdater;
class Tchangepassfm;
class Tdmfm;
class Tloginfm;
class Tuserglfm;

class TMainForm : public QWidget, public LoginHost {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 929;
    static constexpr int kClientHeight = 640;
    static constexpr int kGridHeightAllowance = 185;
    static inline const QString kMakerAddress = QStringLiteral("http://www.brenlow.com");
    static inline const QString kSupportAddress = kMakerAddress + QStringLiteral("/support");

    explicit TMainForm(Tdmfm &dm);
    void setLoginWindow(Tloginfm *login) { m_login = login; }
    void setStatisticsWindow(TForm4 *statistics) { m_statistics = statistics; }

    // The id of the open login record; 0 while nobody is logged in.
    int tag() const { return m_tag; }

    DBGrid *DBGrid1;          // the ledger grid
    QMenu *PopupMenu3;        // the grid's context menu
    QAction *N2;              // 保存
    QAction *N3;              // 读取
    EntryPanel *Panel3;       // the entry panel over the grid
    QWidget *Panel1;          // the bottom panel
    QuickQueryBox *GroupBox5; // 快速查询
    MainToolBar *ToolBar2;    // 新 建, 删 除, 打 印, 导 出, 设 置, 技术支持
    QCheckBox *CheckBox5;     // 隐藏进货单价和利润
    QCheckBox *CheckBox6;     // 隐藏客户信息
    TStatusBar *StatusBar;    // hint, operator, today, the maker's address
    QPushButton *Button12;    // 全部记录, hidden
    TPrintDBGrid *PrintDBGrid1; // lays the ledger grid out on pages
    TPreviewForm *PreviewForm1 = nullptr; // the print preview, from the first "打 印" on
    // The account windows while one is open; empty once it has closed.
    QPointer<Tchangepassfm> changepassfm;
    QPointer<Tuserglfm> userglfm;
    SkinData *SkinData1;
    const SkinStore SkinStore1;
    TupAutoUpdater *upAutoUpdater1; // asks the update server for a newer release

    void FormShow();                    // first showing: layout, append target, dates, skin
    void FormActivate();                // the update check, then the login while nobody is logged in
    void FormResize();                  // grid, bottom panel and status bar to the window's size
    void FormClose();                   // writes the end of the login record
    void Button12Click();               // lists every sale (also F5)
    void DBGrid1TitleClick(int column); // sorts by the clicked column
    void DBGrid1CellClick();            // allows 删 除
    void DBGrid1DblClick();             // loads the sale into the entry panel
    void ToolButton7Click();            // 新 建: an empty entry panel
    void ToolButton19Click();           // 删 除
    void ToolButton22Click();           // 打 印: the preview of the ledger as shown
    void Button1Click();                // 新  增 on the entry panel
    void Button2Click();                // 查  询 of the quick query
    void Button3Click();                // 修  改 on the entry panel
    void CheckBox5Click();              // hides or shows cost and profit
    void CheckBox6Click();              // hides or shows the customer's details
    void N15Click();                    // 修改密码
    void N13Click();                    // 用户管理
    void ToolButton1Click();            // 技术支持
    void Button4Click();                // 图表统计
    void N19Click();                    // skin 蓝色幻想
    void N26Click();                    // skin 黑色经典
    void N32Click();                    // skin 梦幻天空
    void N42Click();                    // skin 黑色遐想
    void N52Click();                    // skin 梦想成真
    void ToolButton17Click();           // 导 出
    void N2Click();                     // 保存: writes the grid's layout
    void N3Click();                     // 读取: applies the saved layout

    // LoginHost
    void setLoginRecordId(int id) override { m_tag = id; }
    void setOperatorName(const QString &name) override;
    void listAllRecords() override { Button12Click(); }
    void focusMainWindow() override;
    void closeMainWindow() override { close(); }

signals:
    // The steps of an activation have run (the update check, and the login while
    // nobody is logged in).
    void activated();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void runUpdateCheck();

    Tdmfm &m_dm;
    SaleCommands *m_sales;
    Tloginfm *m_login = nullptr;
    TForm4 *m_statistics = nullptr;
    int m_tag = 0;
    bool m_shown = false;
    ProgramReturn *m_programReturn;
};
