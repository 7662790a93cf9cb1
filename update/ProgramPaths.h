// Where the running program lives and how it was started: what an upgrade
// installs into and what the restart must give back.
#pragma once
#include <QString>
#include <QStringList>

struct ProgramPaths {
    QString program;       // the running program's file, links resolved
    QString folder;        // the folder holding it: downloads and installs go here
    QString workingFolder; // where it was started: a relative "--db" path is read from here
    QStringList arguments; // its own arguments, without its name
    QString runtimeFolder; // for the replacement program: $XDG_RUNTIME_DIR, else the temporary folder

    // This process's, as it was started (read once, before anything changes the folder).
    static ProgramPaths Current();
};
