/*
 * Captures the program's file, folder, start folder, arguments and a runtime folder once, in a
 * function-local static.
 */
#include "update/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ProgramPaths ProgramPaths::Current()
{
    static const ProgramPaths current = [] {
        ProgramPaths paths;
        paths.program = QCoreApplication::applicationFilePath();
        paths.folder = QCoreApplication::applicationDirPath();
        paths.workingFolder = QDir::currentPath();
        paths.arguments = QCoreApplication::arguments().mid(1);
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // XDG_RUNTIME_DIR is used only when it is set and is an existing directory.
        paths.runtimeFolder = !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
        return paths;
    }();
    return current;
}
