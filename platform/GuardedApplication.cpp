/*
 * Wraps each event delivery in ErrorReport::Run, so a thrown exception shows the error box and the
 * event is reported as unhandled.
 */
#include "platform/GuardedApplication.h"

#include "platform/ErrorReport.h"
#include "platform/MessageBoxes.h"

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(MessageBoxes::kAppTitle);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    ErrorReport::Run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
