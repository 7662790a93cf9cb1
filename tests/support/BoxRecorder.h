// Answers the program's message boxes during a test and keeps what they said.
#pragma once
#include "platform/MessageBoxes.h"

#include <QStringList>
#include <deque>
#include <vector>

class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();

    // The button the "user" chooses in the next box; without one, the box's
    // preselected button (or OK) is chosen.
    void answerNext(QMessageBox::StandardButton button) { m_answers.push_back(button); }

    const std::vector<MessageBoxRequest> &boxes() const { return m_boxes; }
    QStringList texts() const;
    QString lastText() const { return m_boxes.empty() ? QString() : m_boxes.back().text; }
    void clear() { m_boxes.clear(); }

private:
    std::vector<MessageBoxRequest> m_boxes;
    std::deque<QMessageBox::StandardButton> m_answers;
};
