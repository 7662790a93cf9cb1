/*
 * Sets up the ledger grid's print component in two steps. Configure fixes the options, units, page
 * margins, font, title, page header, an empty footer and the two RTF text blocks around the grid.
 * Prepare, run by the print command, points the component at the grid and supplies today's date
 * for the "%[Today]" mark that kAfterGridRtf carries. Prepare reads the date anew at each call, so
 * each print shows the day it ran.
 */
#include "ledger/LedgerPrint.h"

#include "gridsvc/print/RtfFormat.h"
#include "gridsvc/print/TPrintDBGrid.h"
#include "platform/Clock.h"
#include "platform/DateText.h"

namespace LedgerPrint {
const QByteArray kBeforeGridRtf =
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset134 Courier New;}"
    "{\\f1\\fswiss\\fcharset0 MS Sans Serif;}}\r\n"
    "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs28 \\'cf\\'fa \\'ca\\'db \\'b1\\'a8 \\'b1\\'ed\\par\r\n"
    "\\pard\\b0\\f1\\fs16\\par\r\n}\r\n";

const QByteArray kAfterGridRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fmodern\\fcharset0 Courier New;}}\r\n"
    "\\viewkind4\\uc1\\pard\\b\\f0\\fs20\\par\r\n"
    "\\fs16 %[Today]\\f1\\fs18  \\par\r\n}\r\n";

void Configure(TPrintDBGrid &print, const QString &title)
{
    print.Options = {TPrintDBGridOption::pghFitGridToPageWidth, TPrintDBGridOption::pghColored,
                     TPrintDBGridOption::pghRowAutoStretch};
    print.setUnits(TMeasureUnits::MM);
    print.Page = {20000, 20000, 20000, 20000};
    print.PrintFontName = QStringLiteral("Arial");
    print.Title = QStringList{title};
    print.PageHeader = TPageText{.CenterText = {QStringLiteral("Page. &[Page]")},
                                 .LineType = TPageTextLineType::pcltDoubleLine};
    print.PageFooter = TPageText{};
    // Both blocks are parsed from their stored RTF bytes by RtfFormat::Read each time Configure
    // runs.
    print.BeforeGridText = RtfFormat::Read(kBeforeGridRtf);
    print.AfterGridText = RtfFormat::Read(kAfterGridRtf);
}

void Prepare(TPrintDBGrid &print, const DBGrid &ledgerGrid)
{
    print.setDBGrid(&ledgerGrid);
    // The substitute pairs kTodayMark with today's date in DateText's format; taking the day from
    // Clock lets tests fix it.
    print.SetSubstitutes({kTodayMark, DateText::FromDate(Clock::Today())});
}
} // namespace LedgerPrint
