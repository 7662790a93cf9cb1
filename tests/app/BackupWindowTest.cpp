// The backups the running program makes by itself: one at the start when the
// newest is stale, none when it is fresh, one as it closes when due, waited for
// with a progress window only when that takes a while, and a failure told in
// one message box.
#include "app/ClosingBackup.h"
#include "app/TMainForm.h"
#include "backup/AutomaticBackup.h"
#include "backup/BackupFolder.h"
#include "platform/Clock.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {
const QDateTime kStart(QDate(2026, 12, 12), QTime(9, 30, 0)); // the fixture's clock

// Notes each progress window the program shows, with its picture.
struct ProgressWatch : QObject {
    int shown = 0;
    QImage picture;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object->objectName() == QLatin1String("BackupProgress")) {
            ++shown;
            auto *window = static_cast<QWidget *>(object);
            QTimer::singleShot(0, this, [this, window] { picture = KeepScreenshot(*window, "backup-progress"); });
        }
        return false;
    }
};

struct AutomaticBackups : AppFixture {
    AutomaticBackups() { backups.intervalHours = BackupSettings::kDefaultIntervalHours; }

    QStringList backupNames() const
    {
        QStringList names;
        const BackupFolder folder(backups.folder, db.path(), BackupFolder::Kind::Backup);
        for (const BackupFolder::Entry &entry : folder.list())
            names << QFileInfo(entry.path).fileName();
        return names;
    }

    void backupAged(int hours) const
    {
        ASSERT_TRUE(QDir().mkpath(backups.folder));
        const BackupFolder folder(backups.folder, db.path(), BackupFolder::Kind::Backup);
        QFile file(QDir(backups.folder).filePath(folder.fileName(kStart.addSecs(-3600 * hours), 1)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    void waitForBackups() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_session->backup().isRunning(); }, 20000));
    }
};
} // namespace

TEST_F(AutomaticBackups, AStaleBackupBringsANewOneAtTheStart)
{
    db.insertSampleSales(50);
    backupAged(25);
    startLoggedIn();
    waitForBackups();
    EXPECT_EQ(backupNames(), (QStringList{"data-20261212-093000.db", "data-20261211-083000.db"}));
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.lastText().toStdString();
}

TEST_F(AutomaticBackups, AFreshBackupMeansNoneAtTheStartOrTheClose)
{
    backupAged(23);
    startLoggedIn();
    waitForBackups();
    m_session->finish();
    EXPECT_EQ(backupNames(), QStringList{"data-20261211-103000.db"});
}

TEST_F(AutomaticBackups, ClosingMakesOneWhenDueAndWaitsForIt)
{
    startLoggedIn();
    waitForBackups();
    ASSERT_EQ(backupNames().size(), 1);
    main().close();
    Clock::Set(kStart.addSecs(3600 * 25));
    ProgressWatch watch;
    qApp->installEventFilter(&watch);
    m_session->finish();
    qApp->removeEventFilter(&watch);
    EXPECT_FALSE(m_session->backup().isRunning());
    EXPECT_EQ(backupNames(), (QStringList{"data-20261213-103000.db", "data-20261212-093000.db"}));
    EXPECT_EQ(watch.shown, 0) << "a backup done within a second shows no window";
}

TEST_F(AutomaticBackups, ALongerWaitShowsTheProgressWindow)
{
    db.insertSampleSales(20000);
    startLoggedIn();
    waitForBackups();
    Clock::Set(kStart.addSecs(3600 * 25));
    ProgressWatch watch;
    qApp->installEventFilter(&watch);
    ClosingBackup::Run(m_session->backup(), 0);
    QTest::qWait(50);
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(watch.shown, 1);
    ASSERT_FALSE(watch.picture.isNull());
    EXPECT_EQ(watch.picture.size(), QSize(300, 100));
    EXPECT_EQ(backupNames().size(), 2);
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(),
                             [](QWidget *w) { return w->objectName() == QLatin1String("BackupProgress"); }))
        << "the window goes with the wait";
}

TEST_F(AutomaticBackups, AFailureIsToldInOneBox)
{
    // A file where the folder should be.
    QFile inTheWay(backups.folder);
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    startLoggedIn();
    waitForBackups();
    Clock::Set(kStart.addSecs(3600 * 25));
    m_session->finish();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "自动备份没有成功。\n备份文件夹 " + backups.folder
                                    + " 无法使用：a file of that name is in the way。\n账本本身没有受影响，可以照常使用。"
                                      "本次运行中不再提示备份的问题。");
    EXPECT_EQ(boxes.boxes().front().icon, QMessageBox::Critical);
}
