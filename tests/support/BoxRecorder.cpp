/*
 * Installs an answerer for the program's message boxes that records every request. It returns
 * queued answers first in, first out, then falls back to the box's default button, or Ok when it
 * has none. The destructor removes the answerer.
 */
#include "tests/support/BoxRecorder.h"

BoxRecorder::BoxRecorder()
{
    MessageBoxes::SetAnswerer([this](const MessageBoxRequest &request) {
        m_boxes.push_back(request);
        if (!m_answers.empty()) {
            const auto answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    });
}

BoxRecorder::~BoxRecorder() { MessageBoxes::SetAnswerer(nullptr); }

QStringList BoxRecorder::texts() const
{
    QStringList result;
    for (const auto &box : m_boxes)
        result << box.text;
    return result;
}
