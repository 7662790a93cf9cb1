// The system's print dialog for the preview's pages: a printer (or a PDF file)
// and a range of pages. Tests answer it through a seam, as the message boxes.
#pragma once
#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace PrintPagesDialog {
struct Choice {
    int fromPage = 1; // from 1, both included
    int toPage = 1;
    QString outputFile; // a PDF file; empty: the printer chosen
};

// Asks with pages 1 to `pageCount`, all of them preset; nothing when cancelled.
// The printer is set up as chosen; the range is kept within the pages.
std::optional<Choice> Ask(QPrinter &printer, int pageCount, QWidget *parent);

// Test seam: while an answerer is installed no dialog is shown; it gets the page
// count and returns what the "user" chose.
using Answerer = std::function<std::optional<Choice>(int pageCount)>;
void SetAnswerer(Answerer answerer);
} // namespace PrintPagesDialog
