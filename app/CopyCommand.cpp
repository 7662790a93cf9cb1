#include "app/CopyCommand.h"

#include "store/LedgerCopy.h"

#include <cstdio>

namespace CopyCommand {
namespace {
const QString kCopyTo = QStringLiteral("copy-to");

QString run(const QCommandLineParser &line, const QString &databasePath)
{
    const LedgerCopy::Counts counts = LedgerCopy::ToServer(databasePath, line.value(kCopyTo));
    const QByteArray report = QStringLiteral("Copied %1 sales, %2 accounts and %3 login records.\n")
                                  .arg(counts.sales)
                                  .arg(counts.accounts)
                                  .arg(counts.logins)
                                  .toLocal8Bit();
    std::fwrite(report.constData(), 1, size_t(report.size()), stdout);
    return {};
}
} // namespace

CommandLineAction Action()
{
    return {
        QCommandLineOption(kCopyTo,
                           QStringLiteral("Copy every sale, account and login record of the database file (--db) "
                                          "to the PostgreSQL database at <address>, in one transaction, then exit. "
                                          "The server database must never have been used: no sales, no logins."),
                           QStringLiteral("address")),
        {},
        &run,
    };
}
} // namespace CopyCommand
