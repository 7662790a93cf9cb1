// Tallywick: a sales ledger for a small shop.
#include "app/Session.h"
#include "platform/AppStyle.h"
#include "platform/GuardedApplication.h"

#include "update/ProgramFileLock.h"

#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    // Held while the program runs: an upgrade installs only once it is gone.
    ProgramFileLock::Hold(QCoreApplication::applicationFilePath());
    AppStyle::Install();

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Tallywick sales ledger"));
    options.addHelpOption();
    const QCommandLineOption database(QStringLiteral("db"),
                                      QStringLiteral("Database file to open (created when missing)."),
                                      QStringLiteral("path"), QStringLiteral("data.db"));
    options.addOption(database);
    options.process(app);

    const auto session = Session::Open(options.value(database));
    if (!session)
        return 1;
    session->show();
    return app.exec();
}
