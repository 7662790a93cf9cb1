// Answers every modal window of one kind while it lives, as a user would, and
// counts them; a window nobody answers would hold the test in its loop.
#pragma once
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

template <class Window>
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(Window &)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
            if (!window || window == m_answered)
                return;
            m_answered = window;
            ++m_count;
            m_answer(*window);
        });
        m_timer.start();
    }

    int count() const { return m_count; }

private:
    std::function<void(Window &)> m_answer;
    QTimer m_timer;
    QPointer<Window> m_answered;
    int m_count = 0;
};
