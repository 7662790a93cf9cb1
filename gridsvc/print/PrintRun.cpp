/*
 * Drives a layout and a page sink in time slices. Built from a grid and job, it creates the layout
 * on the first slice; built from a layout, it reuses it. A slice begins the sink once, ends the
 * run when the layout is no longer current or the sink asks to stop, and otherwise either delivers
 * a ready page or steps the layout until the budget is spent. finish ends the sink and emits
 * finished; the destructor only ends the sink.
 */
#include "gridsvc/print/PrintRun.h"

#include "platform/AppError.h"

#include <QElapsedTimer>
#include <QTimer>

PrintRun::PrintRun(std::shared_ptr<const PrintedGrid> grid, PrintJob job, std::shared_ptr<PageSink> sink,
                   QObject *parent)
    : QObject(parent), m_grid(std::move(grid)), m_job(std::move(job)), m_sink(std::move(sink))
{
}

PrintRun::PrintRun(std::shared_ptr<PrintLayout> layout, std::shared_ptr<PageSink> sink, QObject *parent)
    : QObject(parent), m_sink(std::move(sink)), m_layout(std::move(layout))
{
}

PrintRun::~PrintRun()
{
    // A destructor must not throw, so an error from ending the sink is dropped.
    if (m_running) {
        // The window that owned the run is closing: the sink keeps what it has.
        m_running = false;
        try {
            m_sink->end(m_layout.get(), PrintOutcome::Stopped);
        } catch (const AppError &) {
        }
    }
}

void PrintRun::start()
{
    m_running = true;
    scheduleSlice();
}

void PrintRun::runToEnd()
{
    m_running = true;
    // A one-hour budget per slice; the loop repeats until slice returns false.
    while (slice(std::chrono::hours(1))) {
    }
}

void PrintRun::stop()
{
    if (m_running)
        finish(PrintOutcome::Stopped);
}

void PrintRun::scheduleSlice()
{
    // The lambda's context is this, so Qt drops it if the run is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (m_running && slice(kSlice))
            scheduleSlice();
    });
}

bool PrintRun::slice(std::chrono::nanoseconds budget)
{
    if (!m_running)
        return false;
    try {
        if (!m_begun) {
            if (!m_layout) {
                if (!m_grid->isOpen())
                    return finish(PrintOutcome::Changed), false;
                m_layout = std::make_shared<PrintLayout>(m_grid, m_job, m_sink->device());
            }
            m_begun = true;
            m_sink->begin(*m_layout);
        }
        // Nothing changes the rows while a slice runs; between slices anything may.
        if (!m_layout->isCurrent())
            return finish(PrintOutcome::Changed), false;
        if (m_sink->stopRequested())
            return finish(PrintOutcome::Stopped), false;
        QElapsedTimer clock;
        clock.start();
        const qint64 budgetNs = std::chrono::duration_cast<std::chrono::nanoseconds>(budget).count();
        do {
            // The budget is checked after each action, so a slice does at least one. Pages go out
            // in order before the layout steps further, and the run completes only when every
            // ready page has been delivered and the layout is done.
            if (m_delivered < readyPages()) {
                m_sink->page(*m_layout, m_delivered++);
                emit pagesReady(m_delivered);
            } else if (m_layout->done()) {
                return finish(PrintOutcome::Complete), false;
            } else {
                m_layout->step();
            }
        } while (clock.nsecsElapsed() < budgetNs);
        return true;
    } catch (const AppError &error) {
        // Layout refusals such as no columns or no room end the run as Failed with their message.
        finish(PrintOutcome::Failed, error.text());
        return false;
    }
}

int PrintRun::readyPages() const
{
    // With the page total in a header, no page is final before the last.
    return m_layout->needsPageTotal() && !m_layout->done() ? 0 : m_layout->finishedPages();
}

void PrintRun::finish(PrintOutcome outcome, const QString &message)
{
    m_running = false;
    QString text = message;
    try {
        // If ending the sink throws, the outcome becomes Failed with the sink's message.
        m_sink->end(m_layout.get(), outcome);
    } catch (const AppError &error) {
        outcome = PrintOutcome::Failed;
        text = error.text();
    }
    emit finished(outcome, text);
}
