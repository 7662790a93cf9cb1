// A ledger as the main window shows it (its query in the ledger grid, listed),
// with the main window's print component, for printing tests; and the readers
// that check the PDF files it writes (poppler's pdfinfo and pdftotext).
#pragma once
#include "gridsvc/DBGrid.h"
#include "gridsvc/print/PrintRun.h"
#include "gridsvc/print/TPrintDBGrid.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/DataSource.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class PrintedLedger : public testing::Test {
protected:
    PrintedLedger();
    ~PrintedLedger() override;

    // Fills the database with sample sales and lists them.
    void list(int sales);
    // Lists what the database holds.
    void relist();
    // Prints the ledger to a PDF file through the event loop and waits for the
    // run to end; returns the file's path (kept under TALLYWICK_SHOTS when set).
    QString printPdf(const QString &name);
    PrintOutcome waitForRun(PrintRun *run);

    static int pdfPages(const QString &path);
    // pdftotext -raw of the file with every blank and line break taken out.
    static QString pdfTextSqueezed(const QString &path);
    static QString squeezed(QString text);

    TestDatabase db;
    Connection connection;
    Dataset ledger;
    DataSource source;
    DBGrid grid;
    TPrintDBGrid print;
    QTemporaryDir folder;
    PrintOutcome lastOutcome = PrintOutcome::Complete;
    QString lastMessage;
    std::vector<QString> warnings;
};
