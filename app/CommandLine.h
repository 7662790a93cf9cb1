// The program's command line, read before any application object exists, so
// that what it asks for instead of the windows (the help, an export, ...) runs
// with no display and no window. Each such action is one entry in the table of
// CommandLine.cpp, with its own options beside it.
#pragma once
#include "platform/AppError.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>

// A command line the program cannot act on.
class UsageError : public AppError {
public:
    using AppError::AppError;
};

// Something the command line asks for instead of the windows.
struct CommandLineAction {
    QCommandLineOption option;
    // Options that mean something only beside this action.
    QList<QCommandLineOption> companions;
    // Runs the action; throws UsageError or AppError. Returns a note for the
    // standard error, empty when there is nothing to say.
    QString (*run)(const QCommandLineParser &line, const QString &databasePath);
};

class CommandLine {
public:
    // Exit codes of an action.
    static constexpr int kDone = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsageError = 2;

    // Options not known here may belong to the windows' application object (Qt's
    // "-style", "-platform", ...): with LeftToWindows they do not make a usage
    // error unless an action is asked for.
    enum class UnknownOptions { LeftToWindows, Refused };
    CommandLine(const QStringList &arguments, UnknownOptions unknown);
    static QStringList FromMain(int argc, char **argv);

    // Whether the line asks for something other than the windows: the help, an
    // action, or a usage error to report.
    bool asksForAction() const;
    // Runs it, printing to the standard output and error; returns the exit code.
    int runAction() const;

    // The database the windows open.
    QString databasePath() const;

private:
    bool asksForHelp() const;
    const CommandLineAction *askedAction() const;
    int usageError(const QString &text) const;

    // Mutable: only the parser lists the application object's own options, and it exits after.
    mutable QCommandLineParser m_parser;
    QCommandLineOption m_database;
    bool m_parsed = false;
    UnknownOptions m_unknown;
};
