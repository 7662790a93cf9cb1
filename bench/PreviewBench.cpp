// How the print preview feels with the whole ledger: from "打 印" to the first
// page on screen (the window made the first time, kept after), the longest the
// window waits for its event loop while the rest is laid out, how soon "停止"
// stops the layout, turning a full page at the whole page and at 150 %, and the
// memory of leafing through many pages.
#include "bench/PrintableLedger.h"

#include "gridsvc/preview/PreviewToolBar.h"
#include "gridsvc/preview/TDrawPanel.h"
#include "gridsvc/preview/TPreviewBox.h"
#include "gridsvc/preview/TPreviewForm.h"
#include "ledger/LedgerPrint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {
// Sees the page panel paint a page.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(TDrawPanel &panel) : m_panel(panel) { panel.installEventFilter(this); }
    ~PaintWatch() override { m_panel.removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_panel.page() >= 1)
            painted = true;
        return false;
    }

private:
    TDrawPanel &m_panel;
};

double millisecondsSince(const QElapsedTimer &clock) { return clock.nsecsElapsed() / 1e6; }

// "打 印" as the main window runs it; returns the milliseconds until the first
// page has been painted in the window.
double pressPrint(PrintableLedger &ledger, std::unique_ptr<TPreviewForm> &form)
{
    QElapsedTimer clock;
    clock.start();
    LedgerPrint::Prepare(ledger.print, ledger.grid);
    if (!form)
        form = std::make_unique<TPreviewForm>();
    PaintWatch watch(*form->PreviewBox1->pagePanel());
    form->Preview(ledger.print);
    while (!watch.painted)
        QCoreApplication::processEvents();
    return millisecondsSince(clock);
}

// The longest time between two turns of the event loop while the layout goes on,
// for at most `seconds`.
double longestGap(const TPreviewForm &form, double seconds)
{
    QElapsedTimer clock, sinceTick;
    clock.start();
    sinceTick.start();
    double longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, millisecondsSince(sinceTick));
        sinceTick.restart();
    });
    tick.start(0);
    while (form.busy() && clock.elapsed() < seconds * 1000)
        QCoreApplication::processEvents();
    return longest;
}

double stop(TPreviewForm &form)
{
    QElapsedTimer clock;
    clock.start();
    form.ToolBar1->tbStop->click();
    while (form.busy())
        QCoreApplication::processEvents();
    return millisecondsSince(clock);
}

void FirstPageShown(benchmark::State &state)
{
    PrintableLedger ledger(int(state.range(0)));
    std::unique_ptr<TPreviewForm> form;
    for (auto _ : state) {
        const double first = pressPrint(ledger, form);
        const double gap = longestGap(*form, 3);
        const double stopped = stop(*form);
        double later = 0;
        constexpr int kPresses = 3;
        for (int press = 0; press < kPresses; ++press) {
            later += pressPrint(ledger, form) / kPresses;
            stop(*form);
        }
        state.counters["first_press_ms"] = first;
        state.counters["later_press_ms"] = later;
        state.counters["longest_loop_gap_ms"] = gap;
        state.counters["stop_ms"] = stopped;
    }
}

void PageTurn(benchmark::State &state)
{
    PrintableLedger ledger(100000);
    std::unique_ptr<TPreviewForm> form;
    pressPrint(ledger, form);
    while (form->busy())
        QCoreApplication::processEvents();
    form->showNormal();
    form->resize(1024, 740);
    TPreviewBox &box = *form->PreviewBox1;
    box.SetZoomMode(int(state.range(0)));
    QCoreApplication::processEvents();
    int page = 1;
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        page = page % (box.pageCount() - 1) + 1;
        box.SetCurrentPage(page);
        box.pagePanel()->repaint();
        const double took = millisecondsSince(clock);
        longest = std::max(longest, took);
        state.SetIterationTime(took / 1000);
    }
    state.counters["longest_ms"] = longest;
    state.counters["panel_px"] = double(box.pagePanel()->width()) * box.pagePanel()->height();
}

// Memory as the shopkeeper leafs through the pages: after a few, and after many.
void LeafingMemory(benchmark::State &state)
{
    PrintableLedger ledger(100000);
    std::unique_ptr<TPreviewForm> form;
    pressPrint(ledger, form);
    while (form->busy())
        QCoreApplication::processEvents();
    TPreviewBox &box = *form->PreviewBox1;
    box.SetZoomMode(2);
    auto leaf = [&](int pages) {
        for (int page = 1; page <= pages; ++page) {
            box.SetCurrentPage(page);
            box.pagePanel()->repaint();
        }
        return ResidentMegabytes();
    };
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        const double afterFew = leaf(20);
        const double afterMany = leaf(400);
        state.counters["pages"] = box.pageCount();
        state.counters["rss_after_20_pages_MB"] = afterFew - before;
        state.counters["rss_after_400_pages_MB"] = afterMany - before;
    }
}

BENCHMARK(FirstPageShown)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PageTurn)->ArgName("mode")->Arg(9)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(LeafingMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
