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

    DBGrid *DBGrid1;
    QMenu *PopupMenu3; // the grid's context menu
    QAction *N2;       // 保存
    QAction *N3;       // 读取
    EntryPanel *Panel3;
    QWidget *Panel1;
    QuickQueryBox *GroupBox5;
    MainToolBar *ToolBar2;
    QCheckBox *CheckBox5;
    QCheckBox *CheckBox6;
    TStatusBar *StatusBar;
    QPushButton *Button12;
    TPrintDBGrid *PrintDBGrid1; // lays the ledger grid out on pages
    // The account windows while one is open; empty once it has closed.
    QPointer<Tchangepassfm> changepassfm;
    QPointer<Tuserglfm> userglfm;
    SkinData *SkinData1;
    const SkinStore SkinStore1;
    TupAutoUpdater *upAutoUpdater1; // asks the update server for a newer release

    void FormShow();
    void FormActivate();
    void FormResize();
    void FormClose();
    void Button12Click();
    void DBGrid1TitleClick(int column);
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void ToolButton7Click();
    void ToolButton19Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void N15Click();
    void N13Click();
    void ToolButton1Click();
    void Button4Click();
    void N19Click();
    void N26Click();
    void N32Click();
    void N42Click();
    void N52Click();
    void ToolButton17Click();
    void N2Click();
    void N3Click();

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
