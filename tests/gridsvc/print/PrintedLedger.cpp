/*
 * Sets up a listed ledger grid and its print component over a test database, fixes the clock,
 * answers message boxes automatically, and reads back the PDF files the print writes. The
 * constructor wires connection, dataset, data source, grid and print in member declaration order.
 * Tests call list or relist to fill the grid, then printPdf, which starts the print and waits for
 * its finished signal before the file is read. pdfPages and pdfTextSqueezed run poppler's pdfinfo
 * and pdftotext, and fail the test on a timeout or a nonzero exit code.
 */
#include "tests/gridsvc/print/PrintedLedger.h"

#include "gridsvc/print/SheetSink.h"
#include "ledger/LedgerGrid.h"
#include "ledger/LedgerPrint.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

PrintedLedger::PrintedLedger() : connection(db.path()), ledger(connection), source(&ledger)
{
    // A fixed clock keeps the printed date and any default dates repeatable; the destructor sets
    // an invalid QDateTime to undo it.
    Clock::Set(QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
    LedgerGrid::Configure(grid, source);
    grid.resize(929, 455);
    grid.show();
    LedgerPrint::Configure(print, QStringLiteral("Tallywick http://www.brenlow.com"));
    LedgerPrint::Prepare(print, grid);
    // Every box is answered Ok and its text is kept in warnings, so a print that reports a failure
    // neither blocks nor hides its message.
    MessageBoxes::SetAnswerer([this](const MessageBoxRequest &request) {
        warnings.push_back(request.text);
        return QMessageBox::Ok;
    });
}

PrintedLedger::~PrintedLedger()
{
    MessageBoxes::SetAnswerer(nullptr);
    Clock::Set(QDateTime());
}

void PrintedLedger::list(int sales)
{
    db.insertSampleSales(sales);
    relist();
}

void PrintedLedger::relist() { LedgerGrid::ListAllRecords(ledger); }

PrintOutcome PrintedLedger::waitForRun(PrintRun *run)
{
    EXPECT_NE(run, nullptr);
    if (!run)
        return PrintOutcome::Failed;
    QSignalSpy ended(run, &PrintRun::finished);
    // A run that has already ended is not waited on; the spy is then empty, and lastOutcome and
    // lastMessage keep their previous values.
    if (run->isRunning()) {
        EXPECT_TRUE(ended.wait(60000));
    }
    if (!ended.isEmpty()) {
        lastOutcome = ended.first().at(0).value<PrintOutcome>();
        lastMessage = ended.first().at(1).toString();
    }
    return lastOutcome;
}

QString PrintedLedger::printPdf(const QString &name)
{
    const QString shots = qEnvironmentVariable("TALLYWICK_SHOTS");
    const QString path = shots.isEmpty() ? folder.filePath(name + ".pdf") : QDir(shots).filePath(name + ".pdf");
    if (!shots.isEmpty())
        QDir().mkpath(shots);
    // Removing the old file first means a failed print cannot leave an earlier PDF behind to be
    // read as this one.
    QFile::remove(path);
    waitForRun(print.PrintTo(std::make_shared<PdfSink>(path)));
    return path;
}

namespace {
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

int PrintedLedger::pdfPages(const QString &path)
{
    for (const QString &line : run(QStringLiteral("pdfinfo"), {path}).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString PrintedLedger::squeezed(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

QString PrintedLedger::pdfTextSqueezed(const QString &path)
{
    return squeezed(run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                     QStringLiteral("UTF-8"), path, QStringLiteral("-")}));
}
