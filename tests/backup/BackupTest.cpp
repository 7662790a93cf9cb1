// Backups on real database files: a consistent copy while another connection
// writes, the names, the rotation that touches only backups, the interval on the
// program's clock, the settings, and failures that leave nothing behind and are
// told once.
#include "backup/AutomaticBackup.h"
#include "backup/BackupError.h"
#include "backup/BackupFolder.h"
#include "backup/BackupSettings.h"
#include "backup/LedgerBackup.h"
#include "platform/Clock.h"
#include "store/Connection.h"
#include "store/SaleQueries.h"
#include "store/SqliteStatement.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <optional>
#include <gtest/gtest.h>
#include <thread>

namespace {
// Every backup name in these tests is built from this fixed moment.
const QDateTime kNow(QDate(2026, 12, 12), QTime(9, 30, 0));

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Hidden files are listed too, so a leftover temporary file would show up in a comparison.
QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// Returns the first column of the first row as text, or an empty string when the statement gives
// no row.
QString pragma(const QString &database, const char *sql)
{
    Connection connection(database, Connection::Mode::Existing);
    SqliteStatement statement(connection.handle(), sql);
    return statement.step() ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.handle(), 0)))
                            : QString();
}

struct Backups : testing::Test {
    TestDatabase db;
    // By default, backups go to a folder inside the test database's folder.
    BackupSettings settings{.folder = QDir(db.folder()).filePath("backups")};

    QString backupName(const QDateTime &moment) const
    {
        // Number 1 is the first backup of a second; the names checked below show that it carries
        // no suffix.
        return BackupFolder(settings.folder, db.path(), BackupFolder::Kind::Backup).fileName(moment, 1);
    }
};
} // namespace

TEST_F(Backups, ACopyMadeWhileSalesAreAddedHoldsAPrefixOfThem)
{
    db.insertSampleSales(20000);
    std::atomic<bool> stop = false;
    std::atomic<int> added = 0;
    // A writer on its own connection adds sales numbered L0, L1, ... for as long as the backup
    // runs.
    std::thread writer([&] {
        Connection connection(db.path());
        while (!stop) {
            connection.execute(SaleQueries::Insert({.name = "循环", .code = QStringLiteral("L%1").arg(added.load())}));
            ++added;
        }
    });
    // At least 20 adds happen before the backup starts, and 20 more after it ends, so it overlaps
    // the writing.
    while (added < 20)
        std::this_thread::yield();
    QString path;
    EXPECT_NO_THROW(path = LedgerBackup::Make(db.path(), settings, kNow));
    const int addedBefore = added;
    while (added < addedBefore + 20)
        std::this_thread::yield();
    stop = true;
    writer.join();

    EXPECT_EQ(path, QDir(settings.folder).filePath("data-20261212-093000.db"));
    EXPECT_EQ(pragma(path, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(pragma(path, "PRAGMA journal_mode"), "delete") << "a backup is one file, with no log beside it";
    Connection copy(path, Connection::Mode::Existing);
    SqliteStatement loop(copy.handle(), "SELECT c FROM data WHERE b = '循环' ORDER BY rowid");
    int count = 0;
    // The copied rows in rowid order must be L0 up to some count with no gap, which makes them a
    // prefix of the adds.
    while (loop.step()) {
        ASSERT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(loop.handle(), 0))),
                  QStringLiteral("L%1").arg(count));
        ++count;
    }
    EXPECT_GE(count, 20);
    EXPECT_LT(count, addedBefore + 20) << "the adds after the backup ended are not in it";
    SqliteStatement sample(copy.handle(), "SELECT count(*) FROM data WHERE b <> '循环'");
    sample.step();
    EXPECT_EQ(sqlite3_column_int(sample.handle(), 0), 20000);
    EXPECT_EQ(filesIn(settings.folder), QStringList{"data-20261212-093000.db"}) << "no temporary file is left";
}

TEST_F(Backups, ASecondBackupInTheSameSecondIsNumbered)
{
    // Backups made in the same second get -2, -3 and so on after the plain name.
    const QStringList expected{"data-20261212-093000.db", "data-20261212-093000-2.db", "data-20261212-093000-3.db"};
    for (const QString &name : expected)
        EXPECT_EQ(LedgerBackup::Make(db.path(), settings, kNow), QDir(settings.folder).filePath(name));
    // list() gives the newest first, so the highest number of a second counts as newest.
    EXPECT_EQ(BackupFolder(settings.folder, db.path(), BackupFolder::Kind::Backup).list().first().path,
              QDir(settings.folder).filePath(expected.last()))
        << "the last of the second is the newest";
}

TEST_F(Backups, RotationKeepsTheNewestAndLeavesOtherFilesAlone)
{
    ASSERT_TRUE(QDir().mkpath(settings.folder));
    // Backups of the last 16 days, the one of yesterday numbered twice.
    for (int day = 1; day <= 16; ++day)
        touch(QDir(settings.folder).filePath(backupName(kNow.addDays(-day))));
    touch(QDir(settings.folder).filePath("data-20261211-093000-2.db"));
    const QStringList others{
        "data-before-restore-20261101-093000.db", // kept apart, by a keep of its own
        "data-20261101-093000.db.txt",           "data-20261101.db", "data-2026110-093000.db",
        "data-20261101-093000-1.db",             "shop-20261101-093000.db", "notes.txt",
        "data-20261301-093000.db", // no such month
    };
    for (const QString &name : others)
        touch(QDir(settings.folder).filePath(name));

    // With keep 3, the new backup and yesterday's two stay, and the 14 older backups are removed;
    // every file in others is left because it does not match a backup name.
    settings.keep = 3;
    LedgerBackup::Make(db.path(), settings, kNow);

    QStringList expected = others;
    expected << "data-20261212-093000.db" << "data-20261211-093000-2.db" << "data-20261211-093000.db";
    expected.sort();
    EXPECT_EQ(filesIn(settings.folder), expected);
}

namespace {
struct Interval {
    const char *name;
    double intervalHours;
    // A negative age dates the backup after now; for example, -25 places it 25 hours ahead.
    int newestAgeHours; // -1: no backup yet
    bool due;
};

// A backup is due when the newest is at least the interval old, when there is none, or when it is
// dated after now; an interval of 0 turns it off.
const Interval kIntervals[] = {
    {"NoBackupYet", 24, -1, true},         {"TwentyThreeHoursOld", 24, 23, false},
    {"TwentyFiveHoursOld", 24, 25, true},  {"ExactlyTheInterval", 24, 24, true},
    {"DatedAfterNow", 24, -25, true},      {"ShortInterval", 2, 3, true},
    {"Off", 0, 1000, false},
};

struct Due : Backups, testing::WithParamInterface<Interval> {
    // The program's clock is set to kNow, which is what startIfDue judges ages against; TearDown
    // clears it again.
    void SetUp() override { Clock::Set(kNow); }
    void TearDown() override { Clock::Set({}); }
};
} // namespace

TEST_P(Due, TheProgramBacksUpOnlyWhenTheNewestIsAsOldAsTheInterval)
{
    ASSERT_TRUE(QDir().mkpath(settings.folder));
    const int age = GetParam().newestAgeHours;
    if (age != -1)
        touch(QDir(settings.folder).filePath(backupName(kNow.addSecs(-3600 * age))));
    const QStringList before = filesIn(settings.folder);
    settings.intervalHours = GetParam().intervalHours;

    AutomaticBackup backup(db.path(), settings);
    QSignalSpy finished(&backup, &AutomaticBackup::finished);
    QSignalSpy failed(&backup, &AutomaticBackup::failed);
    backup.startIfDue();
    // With the interval 0, no backup starts, so there is no finished signal to wait for.
    if (GetParam().intervalHours > 0) {
        ASSERT_TRUE(finished.wait(10000));
    }
    EXPECT_EQ(failed.count(), 0);

    QStringList expected = before;
    if (GetParam().due)
        expected << backupName(kNow);
    expected.sort();
    EXPECT_EQ(filesIn(settings.folder), expected);
}

INSTANTIATE_TEST_SUITE_P(Backups, Due, testing::ValuesIn(kIntervals),
                         [](const testing::TestParamInfo<Interval> &info) { return std::string(info.param.name); });

namespace {
// A failure of the automatic backup: how the case is set up, and what the
// message box says.
struct Failure {
    const char *name;
    void (*arrange)(Backups &test);
    QString text; // "%folder" and "%db" stand for the test's
};

const QString kEnding = "\n账本本身没有受影响，可以照常使用。本次运行中不再提示备份的问题。";

// FolderNobodyMayWrite gives only the start of the text, since the reason after it varies; the
// ending is checked separately for every case.
const Failure kFailures[] = {
    {"FolderAboveMissing", [](Backups &t) { t.settings.folder = QDir(t.db.folder()).filePath("gone/backups"); },
     "自动备份没有成功。\n备份文件夹 %folder 无法使用：No such file or directory。" + kEnding},
    {"FileInTheWay", [](Backups &t) { touch(t.settings.folder); },
     "自动备份没有成功。\n备份文件夹 %folder 无法使用：a file of that name is in the way。" + kEnding},
    {"FolderNobodyMayWrite", [](Backups &t) { t.settings.folder = "/proc"; }, "自动备份没有成功。\n无法在 /proc 写入备份："},
    {"DiskFull", [](Backups &t) { t.db.insertSampleSales(3000); },
     "自动备份没有成功。\n无法在 %folder 写入备份：disk I/O error (File too large)。没写完的文件已删除。" + kEnding},
    {"CopyFailsItsCheck", [](Backups &t) { t.db.exec("DROP TABLE rz"); },
     "自动备份没有成功。\n写入 %folder 的备份没有通过检查：no table rz。这个备份已删除。" + kEnding},
};

struct BackupFailure : Backups, testing::WithParamInterface<Failure> {};
} // namespace

TEST_P(BackupFailure, LeavesNoFileAndIsToldOnce)
{
    GetParam().arrange(*this);
    const QStringList before = filesIn(settings.folder);
    const QStringList dbFolderBefore = filesIn(db.folder());
    AutomaticBackup backup(db.path(), settings);
    QSignalSpy finished(&backup, &AutomaticBackup::finished);
    QSignalSpy failed(&backup, &AutomaticBackup::failed);
    {
        // The size limit lasts only for the two attempts, not for the checks after them.
        std::optional<FileSizeLimit> limit;
        if (QLatin1String(GetParam().name) == QLatin1String("DiskFull"))
            limit.emplace(64 * 1024);
        // Two failing runs in a row must give exactly one failed signal.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            backup.startIfDue();
            ASSERT_TRUE(finished.wait(10000));
        }
    }
    ASSERT_EQ(failed.count(), 1) << "the second failure of the run is not told";
    const QString text = failed.first().first().toString();
    // The placeholders are replaced by this test's folder and database path before the comparison.
    const QString expected = QString(GetParam().text).replace("%folder", settings.folder).replace("%db", db.path());
    EXPECT_TRUE(text.startsWith(expected)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(kEnding)) << text.toStdString();
    EXPECT_EQ(filesIn(settings.folder), before) << "no partial file";
    // The database's own folder is unchanged too, so nothing is left beside the database.
    EXPECT_EQ(filesIn(db.folder()), dbFolderBefore);
}

INSTANTIATE_TEST_SUITE_P(Backups, BackupFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<Failure> &info) { return std::string(info.param.name); });

namespace {
struct Stored {
    const char *name;
    QString conf; // the [backup] group's lines
    QString folder; // relative to the database's folder
    double intervalHours;
    int keep;
};

// Negative, zero or non-numeric values fall back to the defaults of 24 hours and 14 kept.
const Stored kStored[] = {
    {"Defaults", "", "backups", 24, 14},
    {"RelativeFolder", "Folder=../safe\nIntervalHours=6\nKeep=30", "../safe", 6, 30},
    {"AbsoluteFolder", "Folder=/srv/ledger-backups", "/srv/ledger-backups", 24, 14},
    {"Off", "IntervalHours=0", "backups", 0, 14},
    {"HalfAnHour", "IntervalHours=0.5", "backups", 0.5, 14},
    {"NonsenseFallsBack", "IntervalHours=-3\nKeep=0", "backups", 24, 14},
    {"NotNumbers", "IntervalHours=daily\nKeep=many", "backups", 24, 14},
};

struct Settings : testing::TestWithParam<Stored> {
    QTemporaryDir config;
    TestDatabase db;
    // Settings in the native format are read from the temporary folder, so the conf file written
    // by the test is the one Load finds.
    void SetUp() override { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path()); }
};
} // namespace

TEST_P(Settings, AreReadFromTheBackupGroup)
{
    ASSERT_TRUE(QDir().mkpath(config.filePath("brenlow")));
    QFile conf(config.filePath("brenlow/pelvo.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[backup]\n" + GetParam().conf.toUtf8() + "\n");
    conf.close();

    const BackupSettings settings = BackupSettings::Load(db.path());
    // A relative folder is resolved against the database's folder and cleaned, so "../safe"
    // becomes a sibling of that folder.
    const QString folder = GetParam().folder.startsWith('/') ? GetParam().folder
                                                             : QDir::cleanPath(db.folder() + "/" + GetParam().folder);
    EXPECT_EQ(settings.folder, folder);
    EXPECT_EQ(settings.intervalHours, GetParam().intervalHours);
    EXPECT_EQ(settings.keep, GetParam().keep);
}

INSTANTIATE_TEST_SUITE_P(Backups, Settings, testing::ValuesIn(kStored),
                         [](const testing::TestParamInfo<Stored> &info) { return std::string(info.param.name); });
