/*
 * Replaces the save-file dialog and the desktop opener while the object lives. Each save request
 * is recorded and gets the next queued path, or an empty string when none is queued. Each opened
 * address is kept.
 */
#include "tests/support/DesktopRecorder.h"

DesktopRecorder::DesktopRecorder()
{
    Desktop::SetSaveFileAnswerer([this](const SaveFileRequest &request) {
        m_saveRequests.push_back(request);
        if (m_choices.empty())
            return QString();
        const QString path = m_choices.front();
        m_choices.pop_front();
        return path;
    });
    Desktop::SetOpener([this](const QUrl &url) { m_opened << url; });
}

DesktopRecorder::~DesktopRecorder()
{
    Desktop::SetSaveFileAnswerer(nullptr);
    Desktop::SetOpener(nullptr);
}
