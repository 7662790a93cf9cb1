// The backup options of the command line, run as the real program on real
// files: a backup, the list, a restore and its round trip, and the failures,
// after each of which every file is as it was.
#include "backup/BackupFolder.h"
#include "store/Connection.h"
#include "store/SqliteStatement.h"
#include "store/Tdmfm.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Every file under `folder` with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), fileContents(path));
    }
    return files;
}

// A database of its own with the tables given, for the files that are not ledgers.
void makeDatabase(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct BackupCommand : testing::Test {
    QTemporaryDir config;
    TestDatabase db;
    QString backups = QDir(db.folder()).filePath("backups");

    BackupCommand()
    {
        // The program run reads its settings from here, not from the user's own.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }

    ProgramOutcome run(const QStringList &arguments, const QString &shell = {}) const
    {
        return RunProgram(db.folder(), arguments, shell);
    }

    int salesIn(const QString &path) const
    {
        Connection connection(path, Connection::Mode::Existing);
        SqliteStatement count(connection.handle(), "SELECT count(*) FROM data");
        count.step();
        return sqlite3_column_int(count.handle(), 0);
    }

    QStringList backupNames(BackupFolder::Kind kind) const
    {
        QStringList names;
        for (const BackupFolder::Entry &entry : BackupFolder(backups, db.path(), kind).list())
            names << QFileInfo(entry.path).fileName();
        return names;
    }
};

const QRegularExpression kBackupName(R"(data-\d{8}-\d{6}(-\d+)?\.db)");
} // namespace

TEST_F(BackupCommand, BackupPrintsThePathOfACheckedCopy)
{
    db.insertSampleSales(7);
    const ProgramOutcome outcome = run({"--backup"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, "");
    const QString path = outcome.out.trimmed();
    EXPECT_EQ(outcome.out, path + "\n");
    EXPECT_EQ(QFileInfo(path).absolutePath(), backups);
    EXPECT_TRUE(kBackupName.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString();
    EXPECT_EQ(salesIn(path), 7);
}

TEST_F(BackupCommand, TheFolderAndKeepComeFromTheSettings)
{
    const QTemporaryDir kept;
    ASSERT_TRUE(QDir().mkpath(config.filePath("brenlow")));
    writeFile(config.filePath("brenlow/pelvo.conf"),
        "[backup]\nFolder=" + kept.path().toUtf8() + "\nKeep=2\nIntervalHours=0\n");
    QStringList printed;
    for (int i = 0; i < 3; ++i)
        printed << run({"--backup", "--db", db.path()}).out.trimmed();
    EXPECT_TRUE(printed.last().startsWith(kept.path() + "/data-")) << printed.last().toStdString();
    EXPECT_EQ(QDir(kept.path()).entryList(QDir::Files).size(), 2) << "IntervalHours=0 does not stop a backup asked for";
    EXPECT_FALSE(QFileInfo::exists(printed.first()));
    EXPECT_FALSE(QFileInfo::exists(backups));
}

TEST_F(BackupCommand, ListShowsTheBackupsNewestFirstWithSizeAndSales)
{
    db.insertSampleSales(3);
    ASSERT_EQ(run({"--backup"}).exitCode, 0);
    db.insertSampleSales(2);
    ASSERT_EQ(run({"--backup"}).exitCode, 0);
    writeFile(QDir(backups).filePath("data-20200101-120000.db"), "not a database at all");
    writeFile(QDir(backups).filePath("notes.txt"), "mine");

    const ProgramOutcome outcome = run({"--list-backups"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, "");
    const QStringList lines = outcome.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << outcome.out.toStdString();
    const QStringList names = backupNames(BackupFolder::Kind::Backup);
    const QRegularExpression line(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d +[\d.]+ (?:bytes|[kM]B) +(\d+ sales|unreadable)  (.+)$)");
    const QStringList sales{"5 sales", "3 sales", "unreadable"};
    for (int i = 0; i < 3; ++i) {
        const QRegularExpressionMatch match = line.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(match.captured(1), sales[i]);
        EXPECT_EQ(match.captured(2), QDir(backups).filePath(names[i]));
    }
    EXPECT_TRUE(lines[2].startsWith("2020-01-01 12:00:00 ")) << lines[2].toStdString();
}

TEST_F(BackupCommand, ListWithNoBackupsSaysSo)
{
    const ProgramOutcome outcome = run({"--list-backups", "--db", db.path()});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "No backups of " + db.path() + " in " + backups + ".\n");
}

TEST_F(BackupCommand, ARestoreBringsTheBackupBackAndKeepsWhatItReplaced)
{
    db.insertSampleSales(5);
    const QString backup = run({"--backup"}).out.trimmed();
    db.insertSampleSales(3);
    // The database as a running program leaves it: sales still in its log.
    {
        Connection open(db.path());
        open.execute("PRAGMA wal_autocheckpoint=0");
        open.execute("INSERT INTO data (c) VALUES ('in the log')");
        ASSERT_TRUE(QFileInfo::exists(db.path() + "-wal"));
        QFile::setPermissions(db.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        // The log as a program that ended without tidying leaves it.
        ASSERT_TRUE(QFile::copy(db.path() + "-wal", db.path() + "-wal.kept"));
    }
    ASSERT_TRUE(QFile::rename(db.path() + "-wal.kept", db.path() + "-wal"));

    const ProgramOutcome outcome = run({"--restore", backup});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, "");
    const QStringList kept = backupNames(BackupFolder::Kind::BeforeRestore);
    ASSERT_EQ(kept.size(), 1);
    const QString keptPath = QDir(backups).filePath(kept.first());
    EXPECT_EQ(outcome.out,
              backup + " restored to data.db; the database it replaced is kept as " + keptPath + ".\n");
    EXPECT_EQ(salesIn(db.path()), 5);
    EXPECT_EQ(salesIn(keptPath), 9) << "the safety copy holds the sales of the log too";
    EXPECT_FALSE(QFileInfo::exists(db.path() + "-wal"));
    EXPECT_FALSE(QFileInfo::exists(db.path() + "-shm"));
    EXPECT_EQ(QFileInfo(db.path()).permissions() & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                               | QFileDevice::ReadGroup | QFileDevice::ReadUser
                                                               | QFileDevice::WriteUser)
        << "the restored file has the permissions of the one it replaced";
    EXPECT_EQ(backupNames(BackupFolder::Kind::Backup), QStringList{QFileInfo(backup).fileName()})
        << "the safety copy is not one of the backups";

    // The program opens the restored ledger and goes on writing to it.
    Tdmfm program(db.path());
    program.ADOConnection1.execute("INSERT INTO data (c) VALUES ('after')");
    EXPECT_EQ(salesIn(db.path()), 6);
}

TEST_F(BackupCommand, OnlyTheNewestFiveSafetyCopiesAreKept)
{
    db.insertSampleSales(1);
    ASSERT_TRUE(QDir().mkpath(backups));
    const BackupFolder safety(backups, db.path(), BackupFolder::Kind::BeforeRestore);
    QStringList old;
    for (int day = 1; day <= 6; ++day) {
        old << safety.fileName(QDateTime(QDate(2026, 1, day), QTime(8, 0)), 1);
        writeFile(QDir(backups).filePath(old.last()), "an old one");
    }
    const QString backup = run({"--backup"}).out.trimmed();
    for (int restore = 0; restore < 2; ++restore)
        ASSERT_EQ(run({"--restore", backup}).exitCode, 0);
    const QStringList kept = backupNames(BackupFolder::Kind::BeforeRestore);
    ASSERT_EQ(kept.size(), 5);
    EXPECT_EQ(kept.mid(2), (QStringList{old[5], old[4], old[3]}));
    EXPECT_EQ(backupNames(BackupFolder::Kind::Backup).size(), 1);
}

TEST_F(BackupCommand, ARestoreToAMissingDatabasePutsOneThere)
{
    db.insertSampleSales(4);
    const QString backup = run({"--backup"}).out.trimmed();
    const QString fresh = QDir(db.folder()).filePath("fresh.db");
    const ProgramOutcome outcome = run({"--restore", backup, "--db", fresh});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, backup + " restored to " + fresh + ".\n");
    EXPECT_EQ(salesIn(fresh), 4);
}

namespace {
// A command that fails: its arguments ("%folder" stands for the database's
// folder), what it says on the standard error, and how it exits.
struct Failure {
    const char *name;
    QStringList arguments;
    QString error;
    int exitCode = 1;
    QString shell = {};
    // Who has the database open while the command runs.
    enum class Holder { Nobody, Tallywick, AnotherProgram } holder = Holder::Nobody;
};

const QString kServer = "tallywick: --%1: this ledger is on a PostgreSQL server, and Tallywick makes no file "
                        "backups of it. Use the server's own tools: pg_dump to back it up, pg_restore or psql to "
                        "restore it.\n";

const Failure kFailures[] = {
    {"NotADatabase", {"--restore", "%folder/elsewhere/notes.db"},
     "tallywick: %folder/elsewhere/notes.db is not a Tallywick database: file is not a database.\n"},
    {"ATableMissing", {"--restore", "%folder/elsewhere/no-log.db"},
     "tallywick: %folder/elsewhere/no-log.db is not a Tallywick database: no table rz.\n"},
    {"AColumnMissing", {"--restore", "%folder/elsewhere/no-date.db"},
     "tallywick: %folder/elsewhere/no-date.db is not a Tallywick database: table data has no column day1.\n"},
    {"NoSuchFile", {"--restore", "%folder/elsewhere/none.db"}, "tallywick: No file at %folder/elsewhere/none.db.\n"},
    {"TheDatabaseItself", {"--restore", "%folder/data.db"}, "tallywick: %folder/data.db is the database itself.\n"},
    {"WhileTheProgramHasItOpen", {"--restore", "%folder/elsewhere/good.db"},
     "tallywick: data.db is open in Tallywick; close Tallywick first.\n", 1, {}, Failure::Holder::Tallywick},
    {"WhileAnotherProgramHasItOpen", {"--restore", "%folder/elsewhere/good.db"},
     "tallywick: data.db is in use by another program; close it and try again.\n", 1, {},
     Failure::Holder::AnotherProgram},
    {"RestoreOnADiskTooFull", {"--restore", "%folder/elsewhere/good.db"},
     "tallywick: Cannot write a copy into %folder/backups: disk I/O error (File too large).\n", 1,
     "trap '' XFSZ; ulimit -f 64;"},
    {"BackupOnADiskTooFull", {"--backup"},
     "tallywick: Cannot write a copy into %folder/backups: disk I/O error (File too large).\n", 1,
     "trap '' XFSZ; ulimit -f 64;"},
    {"BackupOfNoDatabase", {"--backup", "--db", "%folder/none.db"}, "tallywick: No database file at %folder/none.db.\n"},
    {"RestoreWithoutFile", {"--restore"}, "tallywick: Missing value after '--restore'.\nTry 'tallywick --help'.\n", 2},
    {"BackupAndRestore", {"--backup", "--restore", "%folder/elsewhere/good.db"},
     "tallywick: --backup and --restore cannot be used together.\nTry 'tallywick --help'.\n", 2},
    {"BackupOnAServer", {"--backup", "--db", "postgresql://shop:secret@db.example/ledger"}, kServer.arg("backup")},
    {"RestoreOnAServer", {"--restore", "%folder/elsewhere/good.db", "--db", "postgres://db.example/ledger"},
     kServer.arg("restore")},
    {"ListOnAServer", {"--list-backups", "--db", "postgresql:///ledger"}, kServer.arg("list-backups")},
};

struct BackupCommandFailure : BackupCommand, testing::WithParamInterface<Failure> {
    QString filled(QString text) const { return text.replace("%folder", db.folder()); }
};
} // namespace

TEST_P(BackupCommandFailure, SaysWhyAndChangesNothing)
{
    db.insertSampleSales(3000);
    const QString elsewhere = QDir(db.folder()).filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(backups));
    ASSERT_TRUE(QFile::copy(db.path(), QDir(elsewhere).filePath("good.db")));
    writeFile(QDir(backups).filePath("data-20261201-080000.db"), "an older backup");
    writeFile(QDir(elsewhere).filePath("notes.db"), "some notes, not a database");
    makeDatabase(QDir(elsewhere).filePath("no-log.db"), "CREATE TABLE data (a, b, c, d, \"1\", \"2\", \"3\", \"6\", "
                                                        "\"4\", \"5\", day1, e, f, z, h, o); CREATE TABLE userdb "
                                                        "(username, passwd);");
    makeDatabase(QDir(elsewhere).filePath("no-date.db"), "CREATE TABLE data (a, b, c, d, \"1\", \"2\", \"3\", "
                                                         "\"6\", \"4\", \"5\", e, f, z, h, o); CREATE TABLE userdb "
                                                         "(username, passwd); CREATE TABLE rz (id, username, btime, "
                                                         "jtime);");
    // Holders run as programs of their own: this process reads every file for its
    // snapshot, and closing a file drops the process's locks on it.
    QProcess holder;
    if (GetParam().holder == Failure::Holder::Tallywick) {
        ASSERT_TRUE(QDir().mkpath(config.filePath("brenlow")));
        writeFile(config.filePath("brenlow/pelvo.conf"), "[backup]\nIntervalHours=0\n");
        holder.start(QStringLiteral(TALLYWICK_PROGRAM), {"--db", db.path(), "-platform", "offscreen"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(db.path() + "-shm"); }, 20000));
    }
    if (GetParam().holder == Failure::Holder::AnotherProgram) {
        holder.start("python3", {"-c", "import sqlite3, sys\n"
                                       "c = sqlite3.connect(sys.argv[1])\n"
                                       "c.execute('SELECT count(*) FROM data').fetchall()\n"
                                       "print('reading', flush=True)\n"
                                       "sys.stdin.read()\n",
                                 db.path()});
        ASSERT_TRUE(holder.waitForReadyRead(20000));
    }
    const QMap<QString, QByteArray> before = snapshot(db.folder());

    QStringList arguments;
    for (const QString &argument : GetParam().arguments)
        arguments << filled(argument);
    const ProgramOutcome outcome = run(arguments, GetParam().shell);
    EXPECT_EQ(outcome.exitCode, GetParam().exitCode);
    EXPECT_EQ(outcome.err.toStdString(), filled(GetParam().error).toStdString());
    EXPECT_EQ(outcome.out.toStdString(), "");
    const QMap<QString, QByteArray> after = snapshot(db.folder());
    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(after.keys().join(' ').toStdString(), before.keys().join(' ').toStdString());
    for (auto file = before.begin(); file != before.end(); ++file) {
        // A program that has the database open works in its log as it pleases.
        const bool log = file.key().endsWith("-wal") || file.key().endsWith("-shm");
        if (!log || GetParam().holder == Failure::Holder::Nobody) {
            EXPECT_TRUE(after.value(file.key()) == file.value()) << file.key().toStdString() << " is as it was";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLine, BackupCommandFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<Failure> &info) { return std::string(info.param.name); });
