/*
 * Runs the copy-to action. LedgerCopy::ToServer copies from the database path to the address given
 * after --copy-to, and the counts it returns are printed as one sentence on standard output.
 */
#include "app/CopyCommand.h"

#include "store/LedgerCopy.h"

#include <cstdio>

namespace CopyCommand {
namespace {
const QString kCopyTo = QStringLiteral("copy-to");

// Picks the singular word only for exactly 1: "1 sale", but "0 sales" and "2 sales".
QString counted(qint64 count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

QString run(const QCommandLineParser &line, const QString &databasePath)
{
    const LedgerCopy::Counts counts = LedgerCopy::ToServer(databasePath, line.value(kCopyTo));
    const QByteArray report = QStringLiteral("Copied %1, %2 and %3.\n")
                                  .arg(counted(counts.sales, "sale", "sales"),
                                       counted(counts.accounts, "account", "accounts"),
                                       counted(counts.logins, "login record", "login records"))
                                  .toLocal8Bit();
    std::fwrite(report.constData(), 1, size_t(report.size()), stdout);
    // The report is already printed, so no note goes to standard error.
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
