// The print component of a window: its settings (options, margins and their
// unit, print face, title, page header and footer, the text blocks before and
// after the grid) and the runs that lay the grid out on pages for a sink.
#pragma once
#include "gridsvc/print/PrintRun.h"
#include "gridsvc/print/PrintSettings.h"
#include "gridsvc/print/RichText.h"

#include <QObject>
#include <QPointer>
#include <memory>

#include "gridsvc/DBGrid.h"

class TPrintDBGrid : public QObject {
    Q_OBJECT
public:
    explicit TPrintDBGrid(QObject *parent = nullptr);
    ~TPrintDBGrid() override;

    RichText AfterGridText;
    RichText BeforeGridText;
    PrintOptions Options{TPrintDBGridOption::pghFitGridToPageWidth};
    TPageParams Page;
    TPageText PageFooter;
    TPageText PageHeader;
    QString PrintFontName;
    QStringList Title;

    // The grid to print; not owned, forgotten when it goes away.
    void setDBGrid(const DBGrid *grid) { m_grid = grid; }
    const DBGrid *dbGrid() const { return m_grid; }
    TMeasureUnits units() const { return m_units; }
    // Converts the margins to the new unit.
    void setUnits(TMeasureUnits units);
    // Search texts and replacements for the text blocks: "a", "b", "c", "d" replaces
    // a by b and c by d in every run's copies of the blocks.
    void SetSubstitutes(const QStringList &pairs) { m_substitutes.set(pairs); }

    // Lays the grid out for the sink, a slice at a time from the event loop; a run
    // still going is stopped first. Without a grid or with its data closed nothing
    // happens. A print-out that cannot be laid out is refused with a warning box.
    // Returns the run (owned by this component), or null when nothing happens.
    PrintRun *PrintTo(std::shared_ptr<PageSink> sink);
    PrintRun *currentRun() const { return m_run.get(); }
    // What a run prints besides the grid, substitutes applied to copies of the blocks.
    PrintJob job() const;

signals:
    void OnBeforePrint();
    void OnAfterPrint();

private:
    PrintRun *startRun(std::shared_ptr<PageSink> sink);
    void runEnded(PrintRun &run, PrintOutcome outcome, const QString &message);

    QPointer<const DBGrid> m_grid;
    TMeasureUnits m_units = TMeasureUnits::MM;
    Substitutes m_substitutes;
    std::unique_ptr<PrintRun> m_run;
};

namespace PrintMessages {
inline const QString kLedgerChanged = QStringLiteral("打印期间账目有了变动，打印已停止，请重新打印。");
} // namespace PrintMessages
