// The ledger's print-out: the print component as the main window sets it up,
// and the steps of the print command before its pages are laid out.
#pragma once
#include <QByteArray>
#include <QString>

class DBGrid;
class TPrintDBGrid;

namespace LedgerPrint {
// The text blocks before and after the grid, as stored (RTF in code pages 936
// and 1252): the report's name, and the day it was printed.
extern const QByteArray kBeforeGridRtf;
extern const QByteArray kAfterGridRtf;
inline const QString kTodayMark = QStringLiteral("%[Today]");

// Options, margins of 2 cm, "Arial" for every grid font, the title, the page
// header "Page. &[Page]" over a double line, and the two text blocks.
void Configure(TPrintDBGrid &print, const QString &title);
// The print command's own steps: the ledger grid to print, and today's date for
// "%[Today]".
void Prepare(TPrintDBGrid &print, const DBGrid &ledgerGrid);
} // namespace LedgerPrint
