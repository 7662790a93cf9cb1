/*
 * Builds the login dialog and records in m_tag how it ended: a matching name and password set 1,
 * the exit button sets 0, and any other close leaves kUndecided. done() runs FormClose whenever
 * the dialog finishes. For 1, FormClose writes the login log record and passes the name and record
 * id to the LoginHost; for anything else it asks the host to end the program. showModal makes the
 * window application-modal without running an event loop of its own.
 */
#include "users/Tloginfm.h"

#include "input/InputRoutines.h"
#include "platform/AppFonts.h"
#include "platform/EnterChain.h"
#include "platform/ErrorReport.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowLayout.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "store/Tdmfm.h"
#include "users/LoginHost.h"
#include "users/LoginLog.h"
#include "users/PasswordBox.h"
#include "users/UserQueries.h"

#include <QComboBox>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using WindowLayout::place;

Tloginfm::Tloginfm(Tdmfm &dm, LoginHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dm(dm), m_host(host)
{
    setObjectName(QStringLiteral("loginfm"));
    setWindowTitle(QStringLiteral("用户登录"));
    setFont(AppFonts::SongTi(14));
    setFixedSize(371, 160);

    Label1 = place(new QLabel(QStringLiteral("用户名称："), this), "Label1", 62, 28, 80, 20);
    ComboBox1 = place(new QComboBox(this), "ComboBox1", 142, 26, 160, 24);
    // Editable, so a name can be typed; NoInsert keeps typed names out of the list, which holds
    // only the accounts read from the table.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    Label2 = place(new QLabel(QStringLiteral("输入密码："), this), "Label2", 62, 62, 80, 20);
    Edit1 = place(new QLineEdit(this), "Edit1", 142, 60, 160, 24);
    PasswordBox::Configure(Edit1);
    bitbtn4 = place(new QPushButton(QStringLiteral("确定"), this), "bitbtn4", 96, 98, 80, 26);
    BitBtn1 = place(new QPushButton(QStringLiteral("退出"), this), "BitBtn1", 206, 98, 80, 26);
    Label3 = place(new QLabel(QStringLiteral("用户初始登陆密码：847"), this), "Label3", 110, 134, 200, 20);
    // The labels lie on the fixed background picture, so their colours are fixed too.
    QPalette black;
    black.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(black);
    Label2->setPalette(black);
    QPalette red = Label3->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label3->setPalette(red);

    // Enter on a focused button presses it; Enter in the fields only moves on.
    bitbtn4->setAutoDefault(true);
    BitBtn1->setAutoDefault(true);
    EnterChain::Link(ComboBox1, Edit1);
    // An editable combo box receives key presses in its own line edit, so Enter must be linked
    // there as well as on the box.
    EnterChain::Link(ComboBox1->lineEdit(), Edit1);
    EnterChain::Link(Edit1, bitbtn4);
    connect(ComboBox1, &QComboBox::activated, Edit1, qOverload<>(&QWidget::setFocus));
    connect(bitbtn4, &QPushButton::clicked, this, ErrorReport::Guarded(this, &Tloginfm::bitbtn4Click));
    connect(BitBtn1, &QPushButton::clicked, this, ErrorReport::Guarded(this, &Tloginfm::BitBtn1Click));
}

void Tloginfm::showModal()
{
    // A second call while the window is showing does nothing, so the account list is not reloaded.
    if (isVisible())
        return;
    setWindowModality(Qt::ApplicationModal);
    show();
    // The account list is loaded every time the window opens, after it has appeared.
    ErrorReport::Run([this] { FormShow(); });
}

void Tloginfm::FormShow()
{
    LoadComboItems(m_dm.ADOQuery1, QStringLiteral("username"), QStringLiteral("userdb"), ComboBox1);
    ComboBox1->setFocus();
    // With no accounts, nothing is preselected and the box stays empty.
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
}

void Tloginfm::bitbtn4Click()
{
    // The name is used as typed or chosen, untrimmed; only the password is trimmed.
    const QString userName = ComboBox1->currentText();
    const QString password = TrimBlanks(Edit1->text());
    if (!RequireChoice(ComboBox1, QStringLiteral("必须选择用户！")))
        return;
    if (!RequireText(Edit1, QStringLiteral("必须输入密码！")))
        return;
    RunQuery(m_dm.ADOQuery1, UserQueries::Matching(m_dm.ADOQuery1.dialect(), userName, password));
    // Exactly one matching record logs in; none or several are treated as a wrong password.
    if (m_dm.ADOQuery1.recordCount() == 1) {
        // Set before close(), so that FormClose, reached through done(), treats this close as a
        // success.
        m_tag = 1;
        m_host.listAllRecords();
        close();
        return;
    }
    MessageBoxes::ShowInfo(QStringLiteral("密码不正确！请重新输入！"));
    Edit1->clear();
    Edit1->setFocus();
}

void Tloginfm::BitBtn1Click()
{
    // 0 makes FormClose end the program.
    m_tag = 0;
    close();
}

void Tloginfm::done(int result)
{
    // The base class finishes the dialog first. FormClose then runs for every result, accepted or
    // rejected, so m_tag alone decides between login and exit.
    QDialog::done(result);
    ErrorReport::Run([this] { FormClose(); });
}

void Tloginfm::FormClose()
{
    m_dm.ADOQuery1.close();
    // Only a successful check goes on; the exit button and the title bar's close button both end
    // the program.
    if (m_tag != 1) {
        m_host.closeMainWindow();
        return;
    }
    const QString userName = ComboBox1->currentText();
    // The host gets focus and the operator's name first. The log record is then written through
    // the same shared query that was just closed, and its id is handed over.
    m_host.focusMainWindow();
    m_host.setOperatorName(userName);
    m_host.setLoginRecordId(LoginLog::WriteStart(m_dm.ADOQuery1, userName));
}

void Tloginfm::paintEvent(QPaintEvent *)
{
    // The window's fixed background picture.
    QPainter painter(this);
    // A light-blue gradient runs from top to bottom, crossed by faint white diagonals 18 pixels
    // apart. Starting at x = -height lets the diagonals cover the lower-left corner too.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(214, 232, 250));
    gradient.setColorAt(1, QColor(160, 196, 232));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(255, 255, 255, 120));
    for (int x = -height(); x < width(); x += 18)
        painter.drawLine(x, height(), x + height(), 0);
}
