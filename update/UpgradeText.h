// The update facility's texts in the language chosen for the whole program,
// and its error box.
#pragma once
#include "update/TextFormat.h"
#include "update/UpdateLanguage.h"

#include <QString>

// The catalogue's slots by their use.
namespace UpgradeSlot {
enum : int {
    WizardCaption = 0,
    DownloadingTitle = 1,
    CompletedTitle = 2,
    CurrentFile = 3,
    AllFiles = 4,
    DownloadingFrom = 5,
    FileSize = 6,
    TransferRate = 7,
    TimeLeft = 8,
    FileOfFiles = 9,
    Completed = 10,
    PasswordCaption = 11,
    UserName = 12,
    Password = 13,
    YesButton = 14,
    NoButton = 15,
    OkButton = 16,
    CancelButton = 17,
    NextButton = 18,
    LaterButton = 19,
    Warning = 20,
    Error = 21,
    Preparing = 22,
    NewerVersion = 23,
    NoNewerVersion = 24,
    NoInfoFile = 25,
    HostUnreachable = 26,
    AbortQuestion = 27,
    LostFile = 28,
    PasswordRequest = 29,
    ConnectionLost = 30,
    FolderNotWritable = 31, // the program's folder and the system's reason
    LaunchFailed = 32,      // the system's reason
    DamagedFile = 33,       // a download whose size or SHA-256 is wrong
};
} // namespace UpgradeSlot

// Chooses the language of every update text from now on; Auto reads the
// locale settings at this call.
void SelectUpgradeLanguage(UpdateLanguage language);
// The language in use (never Auto); the locale's until one is selected.
UpdateLanguage UpgradeLanguage();

// The slot's text, with each line break (CR, LF or CR LF) as one "\n".
QString UpgradeText(int slot);
// The slot's text with its placeholders filled, line breaks as in UpgradeText.
QString FormatUpgradeText(int slot, std::initializer_list<FormatArgument> arguments);
// A modal error box: the text, caption slot 0, OK, error icon.
void ShowUpgradeError(const QString &text);

// Every CR LF, lone CR and lone LF of the text as one "\n".
QString WithUniformBreaks(QString text);
