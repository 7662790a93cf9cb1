/*
 * Sends DesktopLinks' opener into m_opened while alive, and unsets it on destruction.
 */
#include "LinkRecorder.h"

#include "DesktopLinks.h"

LinkRecorder::LinkRecorder()
{
    DesktopLinks::SetOpener([this](const QUrl &address) { m_opened << address; });
}

LinkRecorder::~LinkRecorder() { DesktopLinks::SetOpener(nullptr); }
