/*
 * Runs the X command-line tools as child processes and reads what they print: xprop for a window's
 * properties, wmctrl to maximise or restore, and xdotool to move the pointer and press its button.
 */
#include "tests/wm/WindowManager.h"

#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

namespace WindowManager {
namespace {
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A failure is recorded as a test failure without stopping the test, and whatever the tool
    // printed to standard output is still returned, so callers go on with partial or empty text.
    EXPECT_TRUE(process.waitForFinished(10000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The window id in decimal, as the argument for the tools below.
QString idOf(const QWidget &window) { return QString::number(window.winId()); }
} // namespace

QString Properties(unsigned long long window) { return run("xprop", {"-id", QString::number(window)}); }

QString Property(const QString &properties, const QString &name)
{
    // Multiline makes ^ and $ match at each line, and the optional colon and equals sign cover
    // both of xprop's forms; for the line _NET_WM_NAME(UTF8_STRING) = "x" the capture is "x" with
    // its quotes kept.
    const QRegularExpression line(QStringLiteral("^%1\\(\\w+\\):? *=? *(.*)$").arg(name),
                                  QRegularExpression::MultilineOption);
    return line.match(properties).captured(1).trimmed();
}

QStringList AllowedActions(const QWidget &window)
{
    const QString line = run("xprop", {"-id", idOf(window), "_NET_WM_ALLOWED_ACTIONS"});
    // xprop prints the list after the first '=', separated by commas and blanks, so splitting on
    // runs of both yields one atom name per entry.
    return line.mid(line.indexOf('=') + 1).split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts);
}

void SetMaximised(const QWidget &window, bool maximised)
{
    // Both maximised states are added or removed in one request, so the window never ends up
    // maximised in one direction only.
    run("wmctrl", {"-i", "-r", idOf(window), "-b",
                   QString(maximised ? "add" : "remove") + ",maximized_vert,maximized_horz"});
}

void Drag(QPoint from, QPoint to)
{
    // The stop halfway and the pauses give the window manager pointer motion between press and
    // release to act on as a drag.
    const QPoint half = (from + to) / 2;
    run("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", "0.2",
                    "mousedown", "1", "sleep", "0.2",
                    "mousemove", QString::number(half.x()), QString::number(half.y()), "sleep", "0.2",
                    "mousemove", QString::number(to.x()), QString::number(to.y()), "sleep", "0.2",
                    "mouseup", "1"});
}
} // namespace WindowManager
