#include "gridsvc/print/TPrintDBGrid.h"

#include "gridsvc/print/DBGridPrintSource.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"

TPrintDBGrid::TPrintDBGrid(QObject *parent) : QObject(parent) {}

TPrintDBGrid::~TPrintDBGrid() = default;

void TPrintDBGrid::setUnits(TMeasureUnits units)
{
    Page = PrintMargins::Converted(Page, m_units, units);
    m_units = units;
}

PrintJob TPrintDBGrid::job() const
{
    PrintJob job{.settings = {Options, Page, m_units, PrintFontName, Title},
                  .pageHeader = PageHeader,
                  .pageFooter = PageFooter,
                  .beforeGridText = BeforeGridText,
                  .afterGridText = AfterGridText,
                  .moment = Clock::Now()};
    // The blocks themselves never change: a failed run cannot leave an old date in them.
    m_substitutes.applyTo(job.beforeGridText);
    m_substitutes.applyTo(job.afterGridText);
    return job;
}

PrintRun *TPrintDBGrid::PrintTo(std::shared_ptr<PageSink> sink)
{
    emit OnBeforePrint();
    if (m_run)
        m_run->stop();
    return startRun(std::move(sink));
}

PrintRun *TPrintDBGrid::startRun(std::shared_ptr<PageSink> sink)
{
    if (!m_grid)
        return nullptr;
    auto source = std::make_shared<DBGridPrintSource>(*m_grid);
    if (!source->isOpen())
        return nullptr;
    // The run before may be the one whose signal is being handled: it goes later.
    if (m_run)
        m_run.release()->deleteLater();
    m_run = std::make_unique<PrintRun>(source, job(), std::move(sink));
    PrintRun *run = m_run.get();
    connect(run, &PrintRun::finished, this,
            [this, run](PrintOutcome outcome, const QString &message) { runEnded(*run, outcome, message); });
    run->start();
    return run;
}

void TPrintDBGrid::runEnded(PrintRun &run, PrintOutcome outcome, const QString &message)
{
    const bool startsOver = run.sink().startsOverOnChange();
    // A preview follows the ledger: its pages are laid out again from the new rows.
    if (outcome == PrintOutcome::Changed && startsOver && startRun(run.sinkShared()))
        return;
    if (outcome == PrintOutcome::Failed && !message.isEmpty())
        MessageBoxes::ShowWarning(message);
    else if (outcome == PrintOutcome::Changed && !startsOver)
        MessageBoxes::ShowWarning(PrintMessages::kLedgerChanged);
    emit OnAfterPrint();
}
