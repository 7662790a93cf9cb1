// Tallywick: a sales ledger for a small shop.
#include "app/CommandLine.h"
#include "app/Session.h"
#include "platform/AppStyle.h"
#include "platform/DialogLanguage.h"
#include "platform/GuardedApplication.h"
#include "update/ProgramFileLock.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // Read before any window's application object exists: the help and the
    // actions need no display.
    const CommandLine line(CommandLine::FromMain(argc, argv), CommandLine::UnknownOptions::LeftToWindows);
    if (line.asksForAction()) {
        QCoreApplication core(argc, argv);
        return line.runAction();
    }

    GuardedApplication app(argc, argv);
    // The application object has taken its own options out by now.
    const CommandLine windowsLine(QCoreApplication::arguments(), CommandLine::UnknownOptions::Refused);
    if (windowsLine.asksForAction())
        return windowsLine.runAction();
    // Held while the program runs: an upgrade installs only once it is gone.
    ProgramFileLock::Hold(QCoreApplication::applicationFilePath());
    AppStyle::Install();
    DialogLanguage::Install();

    const auto session = Session::Open(windowsLine.databasePath());
    if (!session)
        return 1;
    session->show();
    const int code = app.exec();
    session->finish();
    return code;
}
