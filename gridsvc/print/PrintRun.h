// One run of a print-out: lays the pages out in slices of at most 20 ms from
// the event loop and hands each finished page to the sink. It stops when asked,
// when the sink asks, and when the grid's rows change under it; it never moves
// the grid's current record.
#pragma once
#include "gridsvc/print/PageSink.h"
#include "gridsvc/print/PrintLayout.h"

#include <QObject>
#include <chrono>
#include <memory>

class PrintRun : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSlice{20};

    PrintRun(std::shared_ptr<const PrintedGrid> grid, PrintJob job, std::shared_ptr<PageSink> sink,
             QObject *parent = nullptr);
    // Hands the pages of a layout made earlier to the sink, laying out what it
    // still lacks; it stops when the rows have changed since that layout began.
    PrintRun(std::shared_ptr<PrintLayout> layout, std::shared_ptr<PageSink> sink, QObject *parent = nullptr);
    ~PrintRun() override;

    // Starts in the event loop's next turn.
    void start();
    // Does the whole run at once, without the event loop (scripts, benchmarks).
    void runToEnd();
    // Ends the run now; pages already handed over stay with the sink.
    void stop();
    bool isRunning() const { return m_running; }
    // Null until the run has begun, and after a refusal.
    std::shared_ptr<PrintLayout> layout() const { return m_layout; }
    const PageSink &sink() const { return *m_sink; }
    std::shared_ptr<PageSink> sinkShared() const { return m_sink; }
    int pagesDelivered() const { return m_delivered; }

signals:
    void pagesReady(int pages);
    // The message says why a failed run failed, for the user.
    void finished(PrintOutcome outcome, const QString &message);

private:
    // Works until the budget is spent; false once the run has ended.
    bool slice(std::chrono::nanoseconds budget);
    void scheduleSlice();
    int readyPages() const;
    void finish(PrintOutcome outcome, const QString &message = QString());

    std::shared_ptr<const PrintedGrid> m_grid;
    PrintJob m_job;
    std::shared_ptr<PageSink> m_sink;
    std::shared_ptr<PrintLayout> m_layout;
    int m_delivered = 0;
    bool m_begun = false;
    bool m_running = false;
};
