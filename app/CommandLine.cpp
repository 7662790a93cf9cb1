/*
 * Parses the arguments once, in the constructor, against the database option plus every action's
 * option and companions, and keeps whether parsing succeeded. asksForAction decides between the
 * windows and the command line. runAction then reports a usage error, the help, conflicting
 * options or stray arguments, or runs the one action asked for and maps its outcome to an exit
 * code.
 */
#include "app/CommandLine.h"

#include "app/BackupCommand.h"
#include "app/CopyCommand.h"
#include "app/ExportCommand.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
// What the command line can do instead of opening the windows.
const QList<CommandLineAction> &Actions()
{
    // Built once and kept for the whole run, so askedAction can hand out pointers into it. The
    // first entry whose option or companion is set wins.
    static const QList<CommandLineAction> actions{
        ExportCommand::Action(),
        CopyCommand::Action(),
        BackupCommand::BackupAction(),
        BackupCommand::ListAction(),
        BackupCommand::RestoreAction(),
    };
    return actions;
}

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // Adds a newline only when the text lacks one, so a text that already ends in one is not
    // doubled.
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}
} // namespace

CommandLine::CommandLine(const QStringList &arguments, UnknownOptions unknown)
    : m_database(QStringLiteral("db"),
                 QStringLiteral("Database file (default data.db in the current folder), or a PostgreSQL database "
                                "as postgresql://user@host:port/dbname. The windows create a missing file; "
                                "--export, --backup, --list-backups and --copy-to never do."),
                 QStringLiteral("path"), QStringLiteral("data.db")),
      m_unknown(unknown)
{
    m_parser.setApplicationDescription(QStringLiteral("Tallywick sales ledger"));
    m_parser.addHelpOption();
    m_parser.addOption(m_database);
    for (const CommandLineAction &action : Actions()) {
        m_parser.addOption(action.option);
        for (const QCommandLineOption &companion : action.companions)
            m_parser.addOption(companion);
    }
    // Unlike process, parse neither prints nor exits on a bad line. The failure is kept in
    // m_parsed and errorText for runAction.
    m_parsed = m_parser.parse(arguments);
}

QStringList CommandLine::FromMain(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

const CommandLineAction *CommandLine::askedAction() const
{
    for (const CommandLineAction &action : Actions()) {
        if (m_parser.isSet(action.option))
            return &action;
        // A companion alone also selects its action, so --from without --export still reaches
        // runAction and gets the "goes with" error.
        for (const QCommandLineOption &companion : action.companions)
            if (m_parser.isSet(companion))
                return &action;
    }
    return nullptr;
}

bool CommandLine::asksForHelp() const
{
    return m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("help-all"));
}

bool CommandLine::asksForAction() const
{
    if (asksForHelp() || askedAction())
        return true;
    if (m_parsed)
        return false;
    // When the parse failed, Refused always reports it. LeftToWindows reports it only when no
    // unknown option caused the failure, so an option meant for the application object leaves the
    // windows to start.
    return m_unknown == UnknownOptions::Refused || m_parser.unknownOptionNames().isEmpty();
}

QString CommandLine::databasePath() const { return m_parser.value(m_database); }

int CommandLine::usageError(const QString &text) const
{
    print(stderr, QStringLiteral("%1: %2\nTry '%1 --help'.").arg(QCoreApplication::applicationName(), text));
    return kUsageError;
}

int CommandLine::runAction() const
{
    if (!m_parsed)
        return usageError(m_parser.errorText());
    if (m_parser.isSet(QStringLiteral("help-all")))
        m_parser.showHelp(kDone); // with the application object's own options; exits
    if (asksForHelp()) {
        print(stdout, m_parser.helpText());
        return kDone;
    }
    // Past the checks above, and with asksForAction true beforehand, an action was asked for, so
    // action is not null here.
    const CommandLineAction *action = askedAction();
    // Only each other action's own option counts here. For example, --export file --backup gives
    // "--export and --backup cannot be used together."
    for (const CommandLineAction &other : Actions())
        if (&other != action && m_parser.isSet(other.option))
            return usageError(QStringLiteral("--%1 and --%2 cannot be used together.")
                                  .arg(action->option.names().constFirst(), other.option.names().constFirst()));
    for (const QCommandLineOption &companion : action->companions)
        if (m_parser.isSet(companion) && !m_parser.isSet(action->option))
            return usageError(QStringLiteral("--%1 goes with --%2.")
                                  .arg(companion.names().constFirst(), action->option.names().constFirst()));
    // No action takes positional arguments; the first one is named in the error.
    if (!m_parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("Unexpected argument '%1'.").arg(m_parser.positionalArguments().constFirst()));
    // UsageError is caught before AppError because it derives from it. It gets the "Try --help"
    // hint and exit code 2, while other AppErrors and std::exceptions print the program name and
    // text and exit with 1.
    try {
        const QString note = action->run(m_parser, databasePath());
        if (!note.isEmpty())
            print(stderr, note);
        return kDone;
    } catch (const UsageError &error) {
        return usageError(error.text());
    } catch (const AppError &error) {
        print(stderr, QStringLiteral("%1: %2").arg(QCoreApplication::applicationName(), error.text()));
    } catch (const std::exception &error) {
        print(stderr, QStringLiteral("%1: %2").arg(QCoreApplication::applicationName(), QString::fromUtf8(error.what())));
    }
    return kFailed;
}
