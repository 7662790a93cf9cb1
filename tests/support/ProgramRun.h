// Runs the real program, as a user's shell would, with no display to be had; for
// the tests of the command line (TALLYWICK_PROGRAM is the program's path).
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

struct ProgramOutcome {
    int exitCode = -1; // -1: it did not end by itself
    QString out;
    QString err;
};

// Runs the program in `folder`; `shell` goes before it in a shell's command
// line ("ulimit -f 64;").
inline ProgramOutcome RunProgram(const QString &folder, const QStringList &arguments, const QString &shell = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    if (shell.isEmpty())
        program.start(QStringLiteral(TALLYWICK_PROGRAM), arguments);
    else
        program.start(QStringLiteral("/bin/sh"),
                      QStringList{"-c", shell + " exec \"$0\" \"$@\"", QStringLiteral(TALLYWICK_PROGRAM)} + arguments);
    if (!program.waitForFinished(300000) || program.exitStatus() != QProcess::NormalExit)
        return {-1, {}, QString::fromUtf8(program.readAllStandardError())};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}
