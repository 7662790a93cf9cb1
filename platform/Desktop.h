// The desktop's file dialog and its "open with the program for this kind of file",
// behind seams so that tests answer dialogs and never start another program.
#pragma once
#include <QString>
#include <QUrl>
#include <functional>

struct SaveFileRequest {
    // "description|pattern" pairs joined by "|", e.g. "Microsoft Excel xls文件|*.xls".
    // A name chosen without a suffix gets the one of the type chosen ("*.xls": "xls").
    QString filter;
    // The suffix for such a name when the type has no single one, or when a test answers.
    QString defaultSuffix;
};

namespace Desktop {

// Asks where to save; an empty text when the user cancels. The dialog asks
// nothing about an existing file: that is the caller's question.
QString ChooseSaveFile(const SaveFileRequest &request);

// Hands a document or web address to the desktop and returns at once; whether
// a program took it is not reported.
void Open(const QUrl &url);

// Test seams: while one is installed no dialog is shown and nothing is started.
// The save-file answerer returns the chosen path (empty: cancelled). Pass
// nullptr to use the real desktop again.
using SaveFileAnswerer = std::function<QString(const SaveFileRequest &)>;
void SetSaveFileAnswerer(SaveFileAnswerer answerer);
using Opener = std::function<void(const QUrl &)>;
void SetOpener(Opener opener);

} // namespace Desktop
