// The dialogs Qt draws for the program in place of a desktop's own (choosing a
// file, choosing pages and a printer) speak the desktop's language, as a
// desktop's dialogs do. Only those dialogs are translated: the program's windows
// and message boxes keep exactly the texts they were given.
#pragma once
#include <QLocale>
#include <QString>

namespace DialogLanguage {
// Installs Qt's own translation of those dialogs for `locale` when the machine
// has one (Debian's qt6-translations-l10n); returns whether it did. A second
// call replaces the first.
bool Install(const QLocale &locale = QLocale::system());
// Takes it out again: the dialogs speak English.
void Uninstall();
// One of the common dialog buttons' texts ("Cancel") in that language; the text
// itself when there is no translation.
QString ButtonText(const char *source);
} // namespace DialogLanguage
