/*
 * Keeps the language of the update texts in one process-wide atomic value and hands out catalogue
 * texts in that language, each with its line breaks made uniform. The error box takes its caption
 * from the same catalogue, so it follows the same language.
 */
#include "update/UpgradeText.h"

#include "platform/MessageBoxes.h"
#include "update/MessageCatalogue.h"

#include <atomic>

namespace {

std::atomic<UpdateLanguage> &selected()
{
    // Set up on first use from the locale, so a text asked for before any selection still has a
    // language.
    static std::atomic<UpdateLanguage> language{UpdateLanguages::ForLocale(UpdateLanguages::MessagesLocale())};
    return language;
}

} // namespace

void SelectUpgradeLanguage(UpdateLanguage language)
{
    if (language == UpdateLanguage::Auto)
        language = UpdateLanguages::ForLocale(UpdateLanguages::MessagesLocale());
    selected() = language;
}

UpdateLanguage UpgradeLanguage() { return selected(); }

QString WithUniformBreaks(QString text)
{
    // CR LF is replaced first: if lone CRs were replaced first, each CR LF would become two
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString UpgradeText(int slot) { return WithUniformBreaks(MessageCatalogue::Text(selected(), slot)); }

QString FormatUpgradeText(int slot, std::initializer_list<FormatArgument> arguments)
{
    return WithUniformBreaks(FormatText(MessageCatalogue::Text(selected(), slot), arguments));
}

void ShowUpgradeError(const QString &text)
{
    MessageBoxes::Ask({UpgradeText(UpgradeSlot::WizardCaption), text, QMessageBox::Critical, QMessageBox::Ok,
                       QMessageBox::Ok});
}
