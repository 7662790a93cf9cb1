/*
 * Builds each window test around a running program. The constructor points the user settings at a
 * private temporary folder and pins the clock. start() opens a session on the test database and
 * waits until the main window is exposed and the login window shows; startLoggedIn() adds a login
 * through the real login form. The other helpers reach into the session's windows: the ledger
 * dataset, the main window's grid, clicks on its column titles, and the texts of a column read
 * from the view's model.
 */
#include "tests/support/AppFixture.h"

#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "gridsvc/GridModel.h"
#include "platform/Clock.h"
#include "store/Tdmfm.h"
#include "users/Tloginfm.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

// Members are built in declaration order, so db exists before backups reads its folder, and the
// settings folder exists before the body uses its path.
AppFixture::AppFixture(EngineKind engine) : db(engine)
{
    qputenv("XDG_CONFIG_HOME", m_settings.path().toUtf8());
    // QSettings reads the folder once per process; each test gets its own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    // Pins the program's clock to one fixed moment, so anything dated by it comes out the same in
    // every run.
    Clock::Set(QDateTime(QDate(2026, 12, 12), QTime(9, 30, 0)));
}

AppFixture::~AppFixture()
{
    // The session is reset here, while the clock is still fixed. m_settings is declared after
    // m_session and so is destroyed before it, which means this reset also closes the session
    // before the settings folder is removed.
    m_session.reset();
    Clock::Set({});
}

void AppFixture::start()
{
    // The location is a file path or a server address; the backup settings stay off unless the
    // test changed them before calling start().
    m_session = Session::Open(db.location(), backups);
    // A failed ASSERT returns only from this helper, so a caller carries on unless it checks for a
    // fatal failure.
    ASSERT_TRUE(m_session);
    beforeShow();
    m_session->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return login().isVisible(); }));
}

void AppFixture::typeLogin(const QString &user, const QString &password)
{
    // Edit1 is cleared before typing, so the keys never add to an earlier password.
    login().ComboBox1->setEditText(user);
    login().Edit1->clear();
    QTest::keyClicks(login().Edit1, password);
    QTest::mouseClick(login().bitbtn4, Qt::LeftButton);
}

void AppFixture::startLoggedIn()
{
    start();
    typeLogin(QStringLiteral("超级管理员"), QStringLiteral("847"));
    ASSERT_FALSE(login().isVisible());
    // A successful login is judged by the login window being hidden and the main window's tag()
    // being nonzero.
    ASSERT_NE(main().tag(), 0);
}

void AppFixture::waitForMainActive()
{
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
}

Dataset &AppFixture::ledger() const { return m_session->dmfm().ADOQuery15; }

DBGrid &AppFixture::grid() const { return *main().DBGrid1; }

void AppFixture::clickTitle(int column) const
{
    QHeaderView *titles = grid().view()->horizontalHeader();
    // The click lands in the middle of the title as seen in the viewport. For example, a section
    // at viewport position 100 with width 80 gives x = 140, and y is half the header's height.
    const int x = titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2;
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
}

QStringList AppFixture::gridColumn(int column) const
{
    QStringList texts;
    const auto *model = grid().view()->model();
    // Reads each model row's display data with row 0 first, so it sees what the model hands the
    // view.
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

void AppFixture::typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Characters below 128 go through keyClick as Latin-1 keys. Any other character, such as a
        // Chinese one, is sent as a Key_unknown event that carries the character as its text.
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
