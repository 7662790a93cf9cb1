/*
 * Checks starting the program, from the main window as it stands before login to what happens
 * after. Logging in fills the grid with the last sale current and writes a login record in rz
 * whose id the main window keeps as its tag; closing fills in only that record's end time. Failing
 * to open a database file or to reach a server shows one critical box with the engine's reason and
 * leaves no window visible. The rest covers the grid's height against the window, dragging the
 * entry panel, and the activated signal on a return to the main window.
 */
#include "app/TMainForm.h"
#include "app/TStatusBar.h"
#include "gridsvc/DBGrid.h"
#include "ledger/EntryPanel.h"
#include "platform/Clock.h"
#include "stats/TForm4.h"
#include "store/Dataset.h"
#include "tests/support/AppFixture.h"
#include "tests/support/TestServer.h"
#include "users/Tloginfm.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using Startup = AppFixture;

TEST_F(Startup, ShowsTheMainWindowEmptyAndAsksForALogin)
{
    db.insertSampleSales(5);
    start();
    EXPECT_EQ(main().windowTitle(), "Tallywick V3.3.2");
    EXPECT_EQ(main().size(), QSize(929, 640));
    EXPECT_FALSE(main().Panel3->isVisible());
    EXPECT_EQ(main().StatusBar->panelText(1), "操作员：");
    EXPECT_EQ(main().StatusBar->panelText(2), "今天：2026-12-12");
    // The grid stays empty before login even though five sales exist.
    EXPECT_EQ(grid().view()->model()->rowCount(), 0);
    EXPECT_TRUE(login().isModal());
    EXPECT_EQ(login().windowTitle(), "用户登录");
    EXPECT_EQ(login().ComboBox1->currentText(), "超级管理员");
}

TEST_F(Startup, LoginFillsTheGridAndWritesTheLoginRecord)
{
    db.insertSampleSales(20);
    startLoggedIn();
    EXPECT_EQ(main().StatusBar->panelText(1), "超级管理员");
    EXPECT_EQ(grid().view()->model()->rowCount(), 20);
    // recNo counts from 0, so 19 is the last of the twenty sales.
    EXPECT_EQ(ledger().recNo(), 19) << "the last listed sale is current";
    EXPECT_EQ(grid().view()->currentIndex().row(), 19);
    const auto rows = db.rows("select id, username, btime, jtime from rz");
    ASSERT_EQ(rows.size(), 1);
    // The main window's tag holds the id of the login record written for this session.
    EXPECT_EQ(rows[0][0].toInt(), main().tag());
    EXPECT_EQ(rows[0][1], "超级管理员");
    EXPECT_EQ(rows[0][2], "2026-12-12 09:30:00");
    // The end time stays empty until the main window closes.
    EXPECT_TRUE(rows[0][3].isNull());
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
}

TEST_F(Startup, DatabaseThatCannotBeOpenedShowsTheEngineTextAndNoWindow)
{
    QFile file(db.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 8192 bytes of 'z' replace the file's contents, so the engine rejects it; the log and
    // shared-memory files are removed so nothing can be recovered from them.
    file.write(QByteArray(8192, 'z'));
    file.close();
    QFile::remove(db.path() + "-wal");
    QFile::remove(db.path() + "-shm");

    EXPECT_FALSE(Session::Open(db.path()));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Tallywick");
    // The engine's own message is shown as it is.
    EXPECT_EQ(boxes.boxes()[0].text, "file is not a database");
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    // Every top-level window must be hidden, not just the main one.
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

TEST_F(Startup, ServerThatCannotBeReachedShowsTheReasonAndNoWindow)
{
    EXPECT_FALSE(Session::Open(TestServer::UnreachableAddress()));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.boxes()[0].text.contains("Connection refused")) << boxes.boxes()[0].text.toStdString();
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

TEST_F(Startup, ClosingAfterALoginEndsThatRecordOnly)
{
    // An older record with no end time must keep it empty, because closing ends only this
    // session's record.
    db.exec("insert into rz (username, btime) values ('earlier', '2026-12-01 08:00:00')");
    startLoggedIn();
    // The clock is moved to the closing moment, so that moment is what the end time must read.
    Clock::Set(QDateTime(QDate(2026, 12, 12), QTime(18, 5, 9)));
    main().close();
    EXPECT_EQ(db.rows("select username, jtime from rz order by id"),
              (QList<QVariantList>{{"earlier", QVariant()}, {"超级管理员", "2026-12-12 18:05:09"}}));
}

TEST_F(Startup, ReturningToTheMainWindowChecksAgainButNeverAsksForALoginTwice)
{
    startLoggedIn();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.close();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    EXPECT_FALSE(login().isVisible());
}

TEST_F(Startup, GridHeightFollowsTheOuterHeight)
{
    start();
    EXPECT_EQ(grid().height(), main().frameGeometry().height() - 185);
    main().Panel1->geometry();
    // Panel1 starts exactly where the grid ends.
    EXPECT_EQ(main().Panel1->geometry().top(), grid().height());
    // bottom() is top plus height minus 1, so the status bar reaches the main window's last pixel
    // row.
    EXPECT_EQ(main().StatusBar->geometry().bottom(), main().height() - 1);
}

TEST_F(Startup, EntryPanelMovesWithTheLeftButtonOnly)
{
    startLoggedIn();
    EntryPanel *panel = main().Panel3;
    panel->show();
    const QPoint start = panel->pos();
    // A drag with the right button must leave the panel where it was.
    QTest::mousePress(panel, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseMove(panel, QPoint(45, 35));
    QTest::mouseRelease(panel, Qt::RightButton, {}, QPoint(45, 35));
    EXPECT_EQ(panel->pos(), start);

    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
    // The move is built by hand with LeftButton among the held buttons, so the panel sees a drag
    // with the left button down.
    QMouseEvent move(QEvent::MouseMove, QPointF(45, 35), panel->mapToGlobal(QPointF(45, 35)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &move);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(45, 35));
    // The press at (5, 5) and the move to (45, 35) shift the panel by (40, 30).
    EXPECT_EQ(panel->pos(), start + QPoint(40, 30));
    EXPECT_EQ(panel->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(Startup, ActivationStepsRunOnEveryReturnFromAWindowOfOursOnly)
{
    startLoggedIn();
    QWidget &statistics = m_session->form4();
    // What the window system does when the user goes to another window: ours, or
    // (nullptr) one of another program.
    auto activate = [](QWidget *window) { QApplication::setActiveWindow(window); };
    struct Case {
        const char *name;
        std::vector<QWidget *> before; // the windows activated before the main window again
        int steps;
    };
    // The window active just before the main window decides: returning from the statistics window
    // emits one activated signal, and returning from another program emits none, even when the
    // statistics window came earlier.
    const Case cases[] = {
        {"back from another program", {nullptr}, 0},
        {"back from the statistics window", {&statistics}, 1},
        {"another program, then the statistics window", {nullptr, &statistics}, 1},
        {"the statistics window, then another program", {&statistics, nullptr}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the main window active, and the spy is made after that, so the
        // first activation is not counted.
        activate(&main());
        QSignalSpy steps(&main(), &TMainForm::activated);
        for (QWidget *window : c.before)
            activate(window);
        activate(&main());
        EXPECT_EQ(steps.count(), c.steps);
        EXPECT_FALSE(login().isVisible());
    }
}
