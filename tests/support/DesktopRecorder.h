// Answers the program's save-file dialogs during a test and keeps what it asked
// the desktop to open, so no test waits on a dialog or starts another program.
#pragma once
#include "platform/Desktop.h"

#include <QStringList>
#include <deque>
#include <vector>

class DesktopRecorder {
public:
    DesktopRecorder();
    ~DesktopRecorder();

    // The path the "user" picks in the next save dialog; without one, or with an
    // empty path, the dialog is cancelled.
    void chooseNext(const QString &path) { m_choices.push_back(path); }

    const std::vector<SaveFileRequest> &saveRequests() const { return m_saveRequests; }
    // Local files and addresses handed to the desktop, in order.
    const QList<QUrl> &opened() const { return m_opened; }

private:
    std::vector<SaveFileRequest> m_saveRequests;
    std::deque<QString> m_choices;
    QList<QUrl> m_opened;
};
