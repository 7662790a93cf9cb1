/*
 * Builds and runs the main ledger window: the sales grid bound to the data module, a panel with
 * the quick query, toolbar and column-hiding boxes, the entry panel for one sale, a status bar and
 * print support. Every user action goes through ErrorReport, so an exception in a handler is
 * reported. The window's own events drive the rest. The first show restores layout and dates once,
 * each activation from within the program runs the update check and possibly the login, and every
 * size or state change lays out the three areas again. Closing records the end of the login.
 */
#include "app/TMainForm.h"

#include "gridsvc/preview/TPreviewForm.h"
#include "app/LayoutFile.h"
#include "app/MainToolBar.h"
#include "app/OpenChildWindow.h"
#include "app/TStatusBar.h"
#include "gridsvc/DBGrid.h"
#include "gridsvc/print/TPrintDBGrid.h"
#include "ledger/ColumnHiding.h"
#include "ledger/DateField.h"
#include "ledger/EntryPanel.h"
#include "ledger/LedgerExport.h"
#include "ledger/LedgerGrid.h"
#include "ledger/LedgerPrint.h"
#include "ledger/QuickQuery.h"
#include "ledger/QuickQueryBox.h"
#include "ledger/SaleCommands.h"
#include "platform/AppFonts.h"
#include "platform/AppStyle.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Desktop.h"
#include "platform/ErrorReport.h"
#include "platform/FixedBorder.h"
#include "platform/ProgramReturn.h"
#include "platform/WindowLayout.h"
#include "skins/SkinData.h"
#include "skins/SkinSetting.h"
#include "stats/TForm4.h"
#include "store/Tdmfm.h"
#include "update/TupAutoUpdater.h"
#include "update/UpdateSettings.h"
#include "users/LoginLog.h"
#include "users/Tchangepassfm.h"
#include "users/Tloginfm.h"
#include "users/Tuserglfm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTableView>
#include <QToolButton>

using WindowLayout::place;

// m_dm is held by reference, so the data module must outlive this window. All child widgets are
// created before the connections below, which name them.
TMainForm::TMainForm(Tdmfm &dm)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_dm(dm), m_programReturn(new ProgramReturn(this))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tallywick V3.3.2"));
    setFont(AppFonts::SongTi(12));
    setAutoFillBackground(true);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    LedgerGrid::Configure(*DBGrid1, m_dm.DataSource15);

    PopupMenu3 = new QMenu(DBGrid1);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    N2 = PopupMenu3->addAction(QStringLiteral("保存"));
    N2->setObjectName(QStringLiteral("N2"));
    N3 = PopupMenu3->addAction(QStringLiteral("读取"));
    N3->setObjectName(QStringLiteral("N3"));
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is in viewport coordinates, so it is mapped to global coordinates before
    // the menu pops up there.
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu3->popup(DBGrid1->view()->viewport()->mapToGlobal(at)); });

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    GroupBox5 = new QuickQueryBox(Panel1);
    ToolBar2 = new MainToolBar(Panel1);
    // The toolbar sits at a fixed spot in Panel1 and takes its size from its buttons.
    ToolBar2->move(497, 17);
    ToolBar2->adjustSize();
    const QFont checkFont = AppFonts::SongTi(14);
    CheckBox5 = place(new QCheckBox(QStringLiteral("隐藏进货单价和利润"), Panel1), "CheckBox5", 512, 89, 169, 20);
    CheckBox5->setFont(checkFont);
    CheckBox6 = place(new QCheckBox(QStringLiteral("隐藏客户信息"), Panel1), "CheckBox6", 696, 89, 129, 20);
    CheckBox6->setFont(checkFont);
    Button12 = new QPushButton(QStringLiteral("全部记录"), Panel1);
    Button12->setObjectName(QStringLiteral("Button12"));
    // Hidden, so its click never comes from the user. F5, wired below to the same handler, is the
    // way to list all records again.
    Button12->hide();

    PrintDBGrid1 = new TPrintDBGrid(this);
    PrintDBGrid1->setObjectName(QStringLiteral("PrintDBGrid1"));
    LedgerPrint::Configure(*PrintDBGrid1, QStringLiteral("Tallywick ") + kMakerAddress);

    Panel3 = new EntryPanel(this);
    StatusBar = new TStatusBar(this);
    StatusBar->setPanelText(1, QStringLiteral("操作员："));
    StatusBar->setPanelText(3, kMakerAddress);

    // SaleCommands adds, modifies, loads and deletes sales through ADOQuery15, ADOTable5 and the
    // entry panel; this window only forwards button presses to it.
    m_sales = new SaleCommands(m_dm.ADOQuery15, m_dm.ADOTable5, *Panel3, this);

    using ErrorReport::Guarded;
    connect(Button12, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button12Click));
    connect(GroupBox5->Button4, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button4Click));
    // Other tills change a shared ledger meanwhile: F5 lists it anew.
    auto *listAgain = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(listAgain, &QShortcut::activated, this, Guarded(this, &TMainForm::Button12Click));

    SkinData1 = new SkinData(this);
    upAutoUpdater1 = new TupAutoUpdater(this);
    upAutoUpdater1->setObjectName(QStringLiteral("upAutoUpdater1"));
    upAutoUpdater1->apply(UpdateSettings::Load());
    // An upgrade must never replace the ledger's file; a server's database is out of its reach.
    if (!m_dm.ADOConnection1.isServer())
        upAutoUpdater1->DatabasePath = m_dm.ADOConnection1.location();
    connect(ToolBar2->N19, &QAction::triggered, this, Guarded(this, &TMainForm::N19Click));
    connect(ToolBar2->N26, &QAction::triggered, this, Guarded(this, &TMainForm::N26Click));
    connect(ToolBar2->N32, &QAction::triggered, this, Guarded(this, &TMainForm::N32Click));
    connect(ToolBar2->N42, &QAction::triggered, this, Guarded(this, &TMainForm::N42Click));
    connect(ToolBar2->N52, &QAction::triggered, this, Guarded(this, &TMainForm::N52Click));
    connect(N2, &QAction::triggered, this, Guarded(this, &TMainForm::N2Click));
    connect(N3, &QAction::triggered, this, Guarded(this, &TMainForm::N3Click));
    // The title click carries the column index, so it is wrapped in ErrorReport::Run inside a
    // lambda that forwards the index.
    connect(DBGrid1, &DBGrid::titleClick, this,
            [this](int column) { ErrorReport::Run([&] { DBGrid1TitleClick(column); }); });
    connect(DBGrid1, &DBGrid::cellClick, this, Guarded(this, &TMainForm::DBGrid1CellClick));
    connect(DBGrid1, &DBGrid::cellDoubleClick, this, Guarded(this, &TMainForm::DBGrid1DblClick));
    connect(ToolBar2->ToolButton7, &QToolButton::clicked, this, Guarded(this, &TMainForm::ToolButton7Click));
    connect(ToolBar2->ToolButton19, &QToolButton::clicked, this, Guarded(this, &TMainForm::ToolButton19Click));
    connect(ToolBar2->ToolButton22, &QToolButton::clicked, this, Guarded(this, &TMainForm::ToolButton22Click));
    connect(ToolBar2->ToolButton17, &QToolButton::clicked, this, Guarded(this, &TMainForm::ToolButton17Click));
    connect(Panel3->Button1, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button1Click));
    connect(Panel3->Button3, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button3Click));
    connect(GroupBox5->Button2, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button2Click));
    // After a date is entered in the query box, focus moves to the entry panel's Button1, but only
    // while that panel is visible.
    connect(GroupBox5, &QuickQueryBox::dateEntered, this, [this] {
        if (Panel3->isVisible())
            Panel3->Button1->setFocus();
    });
    connect(CheckBox5, &QCheckBox::toggled, this, Guarded(this, &TMainForm::CheckBox5Click));
    connect(CheckBox6, &QCheckBox::toggled, this, Guarded(this, &TMainForm::CheckBox6Click));
    // Delete is enabled only by a cell click (DBGrid1CellClick) and disabled again after each save
    // or delete, so it acts on a row the user picked since the last change.
    auto disableDelete = [this] { ToolBar2->ToolButton19->setEnabled(false); };
    connect(m_sales, &SaleCommands::saleSaved, this, disableDelete);
    connect(m_sales, &SaleCommands::saleDeleted, this, disableDelete);
    connect(ToolBar2->N15, &QAction::triggered, this, Guarded(this, &TMainForm::N15Click));
    connect(ToolBar2->N13, &QAction::triggered, this, Guarded(this, &TMainForm::N13Click));
    connect(ToolBar2->ToolButton1, &QToolButton::clicked, this, Guarded(this, &TMainForm::ToolButton1Click));

    new FixedBorder(this, QSize(kClientWidth, kClientHeight));
    // Centres the window on the primary screen's available area, the part not taken by task bars.
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    move(desktop.center() - rect().center());
}

void TMainForm::FormShow()
{
    // The steps run in this order: the saved grid layout is read, ADOTable5 is opened, the entry
    // panel is hidden, the three date edits are set to today, the skin is restored and today's
    // date goes into status panel 2.
    N3Click();
    m_dm.ADOTable5.open();
    Panel3->hide();
    AppStyle::Install()->setHintPause(0);
    Panel3->DBDateTimeEdit1->setDate(Clock::Today());
    GroupBox5->DBDateTimeEdit2->setDate(Clock::Today());
    GroupBox5->DBDateTimeEdit3->setDate(Clock::Today());
    SkinSetting::Restore(*SkinData1, SkinStore1);
    StatusBar->setPanelText(2, QStringLiteral("今天：") + DateText::FromDate(Clock::Today()));
    upAutoUpdater1->RecognizeRestart();
}

void TMainForm::FormActivate()
{
    runUpdateCheck();
    // The update check runs on every activation. The login is then shown modally on each
    // activation while m_tag is 0 and a login window has been set.
    if (m_tag == 0 && m_login)
        m_login->showModal();
}

void TMainForm::runUpdateCheck() { upAutoUpdater1->CheckUpdate(); }

void TMainForm::FormResize()
{
    // For example, with a frame 600 high, a client area 570 high, an allowance of 250 and a status
    // bar 20 high: gridHeight is 350 and statusTop is 550. The grid gets min(350, 550) = 350.
    // Panel1 starts at 350 and is max(0, 550 − 350) = 200 high, and the status bar sits at 550, 20
    // high.
    const int gridHeight = std::max(0, frameGeometry().height() - kGridHeightAllowance);
    const int statusTop = height() - TStatusBar::kHeight;
    DBGrid1->setGeometry(0, 0, width(), std::min(gridHeight, statusTop));
    Panel1->setGeometry(0, DBGrid1->height(), width(), std::max(0, statusTop - DBGrid1->height()));
    StatusBar->setGeometry(0, statusTop, width(), TStatusBar::kHeight);
}

// LoginLog records the end of the login through ADOQuery1 and m_tag; this runs from closeEvent.
void TMainForm::FormClose() { LoginLog::WriteEnd(m_dm.ADOQuery1, m_tag); }

void TMainForm::Button12Click() { LedgerGrid::ListAllRecords(m_dm.ADOQuery15); }

void TMainForm::DBGrid1TitleClick(int column) { LedgerGrid::SortByTitle(*DBGrid1, m_dm.ADOQuery15, column); }

void TMainForm::DBGrid1CellClick() { ToolBar2->ToolButton19->setEnabled(true); }

void TMainForm::DBGrid1DblClick() { m_sales->loadCurrent(); }

void TMainForm::ToolButton7Click()
{
    Panel3->show();
    Panel3->raise();
    Panel3->Button9Click();
    Panel3->Button3->setEnabled(false);
}

void TMainForm::ToolButton19Click() { m_sales->deleteCurrent(); }

void TMainForm::ToolButton22Click()
{
    LedgerPrint::Prepare(*PrintDBGrid1, *DBGrid1);
    // Prepare is called with the grid before every preview, and the preview window is made only on
    // the first print and reused after that.
    if (!PreviewForm1)
        PreviewForm1 = new TPreviewForm(this);
    PreviewForm1->Preview(*PrintDBGrid1);
}

void TMainForm::Button1Click() { m_sales->add(); }

void TMainForm::Button2Click() { QuickQuery::Run(*GroupBox5, m_dm.ADOQuery15); }

void TMainForm::Button3Click() { m_sales->modify(); }

void TMainForm::CheckBox5Click() { ColumnHiding::SetCostAndProfitHidden(*DBGrid1, CheckBox5->isChecked()); }

void TMainForm::CheckBox6Click() { ColumnHiding::SetCustomerHidden(*DBGrid1, CheckBox6->isChecked()); }
// OpenChildWindow brings back an open window of the class if there is one, so repeated clicks
// never make a second password or user window.
void TMainForm::N15Click() { OpenChildWindow(changepassfm, this, m_dm); }

void TMainForm::N13Click() { OpenChildWindow(userglfm, this, m_dm); }

void TMainForm::ToolButton1Click() { Desktop::Open(QUrl(kSupportAddress)); }

void TMainForm::Button4Click()
{
    // Does nothing when no statistics window is set.
    if (m_statistics)
        m_statistics->showInFront();
}

// The indices 0 to 4 follow the order of the skin items in the settings menu, N19 to N52.
void TMainForm::N19Click() { SkinSetting::Choose(*SkinData1, SkinStore1, 0); }
void TMainForm::N26Click() { SkinSetting::Choose(*SkinData1, SkinStore1, 1); }
void TMainForm::N32Click() { SkinSetting::Choose(*SkinData1, SkinStore1, 2); }
void TMainForm::N42Click() { SkinSetting::Choose(*SkinData1, SkinStore1, 3); }
void TMainForm::N52Click() { SkinSetting::Choose(*SkinData1, SkinStore1, 4); }

void TMainForm::ToolButton17Click() { LedgerExport::Run(*DBGrid1); }

void TMainForm::N2Click()
{
    // Saves the grid layout into the "test" section of the file that LayoutFile::Path gives.
    // N3Click reads it back, including on the first show.
    DBGrid1->WriteLayoutIni(LayoutFile::Path(), LayoutFile::kSection, DBGrid::SectionKeys::Keep);
}

void TMainForm::N3Click() { DBGrid1->ReadLayoutIni(LayoutFile::Path(), LayoutFile::kSection, DBGrid::kRestoreAll); }

void TMainForm::setOperatorName(const QString &name) { StatusBar->setPanelText(1, name); }

void TMainForm::focusMainWindow()
{
    activateWindow();
    setFocus();
}

bool TMainForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Coming back from another program is not a return from one of ours.
        if (!m_programReturn->fromOtherProgram()) {
            ErrorReport::Run([this] { FormActivate(); });
            // activated is emitted only after FormActivate has run, and not when the activation
            // comes back from another program.
            emit activated();
        }
        break;
    // Status tips go to status panel 0 and are consumed here, so the base class never handles
    // them.
    case QEvent::StatusTip:
        StatusBar->setPanelText(0, static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // showEvent also fires when the window is restored after being minimised, so this flag keeps
    // FormShow to the first show only. FormResize then lays out the areas with the real size.
    if (m_shown)
        return;
    m_shown = true;
    ErrorReport::Run([this] { FormShow(); });
    FormResize();
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TMainForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The window manager moves the window into the frame it puts around it, and
    // the outer height is known from then on.
    FormResize();
}

void TMainForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Maximising, restoring or minimising changes the window state, so the layout is redone.
    if (event->type() == QEvent::WindowStateChange)
        FormResize();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A failure to write the end time is reported, but never keeps the program open.
    ErrorReport::Run([this] { FormClose(); });
    event->accept();
}
