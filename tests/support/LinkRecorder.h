// Keeps the addresses the program hands to the desktop during a test, so that no
// test ever launches a browser.
#pragma once
#include <QList>
#include <QUrl>

class LinkRecorder {
public:
    LinkRecorder();
    ~LinkRecorder();
    const QList<QUrl> &opened() const { return m_opened; }

private:
    QList<QUrl> m_opened;
};
