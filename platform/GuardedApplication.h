// The application object: a failure that escapes an event handler is reported in
// the error box instead of ending the program.
#pragma once
#include <QApplication>

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
