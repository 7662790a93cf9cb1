// The program's command line, run as the real program with no display: the help,
// the export and its failures, which leave an old file as it was.
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "ledger/LedgerGrid.h"
#include "tests/gridsvc/WorkbookReaders.h"
#include "tests/gridsvc/XlrdSheet.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {
const QStringList kHeadings{"商品类别", "商品名称", "商品编码", "规格型号", "进货单价", "销售单价", "销售数量",
                            "销售合计", "利 润", "欠款金额", "销售日期", "客户名称", "手 机", "备 注"};
const QByteArray kOldFile = "old workbook";

using Outcome = ProgramOutcome;

struct ExportCommand : testing::Test {
    TestDatabase db;
    QString target = QDir(db.folder()).filePath(QStringLiteral("账本.xlsx"));

    Outcome run(const QStringList &arguments, const QString &shell = {}) const
    {
        return RunProgram(db.folder(), arguments, shell);
    }
};

// A failure: its arguments ("%target" and "%folder" stand for the test's), what
// it says on the standard error, and how it exits. The old file stays.
struct Failure {
    const char *name;
    QStringList arguments;
    QString error;
    int exitCode;
    QString shell = {};
};

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

const Failure kFailures[] = {
    {"NoDatabase", {"--export", "%target", "--db", "%folder/missing.db"},
     "tallywick: No database file at %folder/missing.db.\n", 1},
    {"FullDisk", {"--export", "%target", "--db", "%folder/data.db"},
     "tallywick: Cannot write %target: " + systemReason(EFBIG) + " (temporary folder " + QDir::tempPath() + ")\n", 1,
     "trap '' XFSZ; ulimit -f 64;"},
    {"BadDate", {"--export", "%target", "--from", "2026-02-30"},
     "tallywick: --from wants a date as yyyy-mm-dd, not '2026-02-30'.\nTry 'tallywick --help'.\n", 2},
    {"FromAfterTo", {"--export", "%target", "--from", "2026-12-05", "--to", "2026-12-04"},
     "tallywick: --from 2026-12-05 comes after --to 2026-12-04.\nTry 'tallywick --help'.\n", 2},
    {"NoSheetSuffix", {"--export", "%folder/账本.csv"},
     "tallywick: The file to export to must end in .xls or .xlsx: '%folder/账本.csv'.\nTry 'tallywick --help'.\n", 2},
    {"NoFile", {"--export"}, "tallywick: Missing value after '--export'.\nTry 'tallywick --help'.\n", 2},
    {"DateWithoutExport", {"--to", "2026-12-01"}, "tallywick: --to goes with --export.\nTry 'tallywick --help'.\n", 2},
    {"UnknownOption", {"--export", "%target", "--form", "2026-12-01"},
     "tallywick: Unknown option 'form'.\nTry 'tallywick --help'.\n", 2},
    {"ExtraArgument", {"--export", "%target", "more"},
     "tallywick: Unexpected argument 'more'.\nTry 'tallywick --help'.\n", 2},
};

struct ExportFailure : ExportCommand, testing::WithParamInterface<Failure> {
    QString filled(QString text) const
    {
        return text.replace("%target", target).replace("%folder", db.folder());
    }
};
} // namespace

TEST_P(ExportFailure, SaysWhyAndLeavesTheOldFile)
{
    db.insertSampleSales(3000);
    writeFile(target, kOldFile);
    QStringList arguments;
    for (const QString &argument : GetParam().arguments)
        arguments << filled(argument);
    const Outcome outcome = run(arguments, GetParam().shell);
    EXPECT_EQ(outcome.exitCode, GetParam().exitCode);
    EXPECT_EQ(outcome.err, filled(GetParam().error));
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(fileContents(target), kOldFile);
    EXPECT_EQ(QDir(db.folder()).entryList(QDir::Files), (QStringList{"data.db", "账本.xlsx"}))
        << "no partial file, and no database made of a missing one";
}

INSTANTIATE_TEST_SUITE_P(CommandLine, ExportFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<Failure> &info) { return std::string(info.param.name); });

TEST_F(ExportCommand, TheHelpNeedsNoDisplay)
{
    const Outcome outcome = run({"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.err, "");
    for (const char *option :
         {"--db <path>", "--export <file>", "--from <yyyy-mm-dd>", "--to <yyyy-mm-dd>", "--copy-to <address>"})
        EXPECT_TRUE(outcome.out.contains(QLatin1String(option))) << option << outcome.out.toStdString();
}

TEST_F(ExportCommand, ReadsTheSalesFromAServerDatabase)
{
    TestDatabase server(EngineKind::Postgres);
    server.insertSampleSales(3);
    const Outcome outcome = run({"--db", server.location(), "--export", target});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    const OpenpyxlSheet sheet(target);
    ASSERT_TRUE(sheet.error().isEmpty()) << sheet.error().toStdString();
    EXPECT_EQ(sheet.rowCount(), 3 + 3 + 1) << "title, maker, headings, three sales, totals";
}

TEST(CopyCommand, PrintsWhatItCopiedAndASecondCopyIsRefused)
{
    TestDatabase file;
    file.insertSampleSales(5);
    TestDatabase server(EngineKind::Postgres);
    const Outcome first = RunProgram(file.folder(), {"--copy-to", server.location()});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "Copied 5 sales, 1 account and 0 login records.\n");
    EXPECT_EQ(server.scalar("select count(*) from data").toInt(), 5);

    const Outcome again = RunProgram(file.folder(), {"--copy-to", server.location()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.out, "");
    EXPECT_TRUE(again.err.contains("already holds 5 sales")) << again.err.toStdString();
    EXPECT_EQ(server.scalar("select count(*) from data").toInt(), 5);
}

TEST_F(ExportCommand, AFolderInTheWayIsReported)
{
    db.insertSampleSales(2);
    ASSERT_TRUE(QDir().mkpath(target));
    const Outcome outcome = run({"--export", target});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "tallywick: Cannot write " + target + ": " + systemReason(EISDIR) + "\n");
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST_F(ExportCommand, AGoodRunReplacesTheFileSilentlyWithEverySale)
{
    db.insertSampleSales(5);
    writeFile(target, kOldFile);
    const QByteArray database = fileContents(db.path());
    const Outcome outcome = run({"--export", target, "--db", db.path()});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(fileContents(db.path()), database) << "the export only reads the database";

    const OpenpyxlSheet sheet(target);
    ASSERT_TRUE(sheet.error().isEmpty()) << sheet.error().toStdString();
    EXPECT_EQ(sheet.rowTexts(0), (QStringList{"", "", "", "销售统计报表"}));
    EXPECT_EQ(sheet.rowTexts(1).value(0), "制表人：Tallywick");
    EXPECT_TRUE(sheet.rowTexts(1).value(5).startsWith("制表时间：")) << sheet.rowTexts(1).value(5).toStdString();
    EXPECT_EQ(sheet.rowTexts(2), kHeadings);
    EXPECT_EQ(sheet.rowCount(), 3 + 5 + 1);
    EXPECT_EQ(sheet.rowTexts(3).value(2), "P1000");
    EXPECT_EQ(sheet.rowTexts(7).value(2), "P1004");
    EXPECT_EQ(sheet.rowTypes(3).left(11), "TTTTNNNNNND");
    EXPECT_EQ(sheet.rowTexts(8), QStringList{"总计"});
}

TEST_F(ExportCommand, DatesFromAndToAreBothIncluded)
{
    db.insertSampleSales(40); // dates 2026-12-01 to 2026-12-11
    const Outcome outcome = run({"--export", target, "--from", "2026-12-02", "--to", "2026-12-3"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    const OpenpyxlSheet sheet(target);
    ASSERT_TRUE(sheet.error().isEmpty()) << sheet.error().toStdString();
    const int dated = db.scalar("select count(*) from data where day1 in ('2026-12-02', '2026-12-03')").toInt();
    ASSERT_EQ(sheet.rowCount(), 3 + dated + 1);
    QSet<QString> dates;
    for (int row = 3; row < 3 + dated; ++row)
        dates << sheet.rowTexts(row).value(10);
    EXPECT_EQ(dates, (QSet<QString>{"2026-12-02", "2026-12-03"}));

    EXPECT_EQ(run({"--export", target, "--from", "2026-12-12"}).exitCode, 0) << "no sale: the sheet without records";
    EXPECT_EQ(OpenpyxlSheet(target).rowCount(), 4);
}

TEST_F(ExportCommand, AnXlsFileHoldsTheSheetOfTheToolbarsExport)
{
    db.insertSampleSales(2);
    const QString xls = QDir(db.folder()).filePath("账本.xls");
    ASSERT_EQ(run({"--export", xls}).exitCode, 0);
    const XlrdSheet sheet(xls);
    ASSERT_TRUE(sheet.error().isEmpty()) << sheet.error().toStdString();
    EXPECT_EQ(sheet.encoding(), "cp936");
    EXPECT_EQ(sheet.text(0, 3), "销售统计报表");
    EXPECT_EQ(sheet.rowTexts(2), kHeadings);
    EXPECT_EQ(sheet.rowTexts(3), (QStringList{"文具", "钢笔", "P1000", "型号0", "2.5", "3.5", "1", "3.5", "1", "10",
                                              "2026-12-01", "张三", "13800001000", "老客户", "个", "1"}));
    EXPECT_EQ(sheet.rowTexts(5), QStringList{"总计"} + QStringList(13, QString()));
}

TEST_F(ExportCommand, AnXlsFileOverItsRowsIsRefusedAndTheOldFileStays)
{
    db.insertSampleSales(65533);
    const QString xls = QDir(db.folder()).filePath("账本.xls");
    writeFile(xls, kOldFile);
    const Outcome outcome = run({"--export", xls});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "tallywick: Too many sales for one sheet: 65533, and an .xls sheet holds 65532. Narrow "
                           "the dates with --from and --to, or export to an .xlsx file.\n");
    EXPECT_EQ(fileContents(xls), kOldFile);
}

// The windows' layout file moves and hides columns; the command line's sheet
// keeps the ledger's columns as defined.
using ExportBesideTheWindows = AppFixture;

TEST_F(ExportBesideTheWindows, TheLayoutFileIsNotApplied)
{
    db.insertSampleSales(1);
    startLoggedIn();
    grid().moveColumn(LedgerGrid::ColumnOf(SaleField::Remark), 0);
    QTest::mouseClick(main().CheckBox6, Qt::LeftButton); // 隐藏客户信息
    main().N2->trigger();                                // 保存
    const QString target = QDir(db.folder()).filePath("账本.xlsx");
    const Outcome outcome = RunProgram(db.folder(), {"--export", target});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(OpenpyxlSheet(target).rowTexts(2), kHeadings);
}
