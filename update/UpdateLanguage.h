// The 25 languages of the update messages and the choice of one from the
// user's locale settings.
#pragma once
#include <QByteArray>
#include <QString>

// In the order of the catalogue; Auto picks one from the locale.
enum class UpdateLanguage {
    Auto,
    English,
    Russian,
    German,
    French,
    Spanish,
    Portuguese,
    PortugueseBrazilian,
    Italian,
    Dutch,
    Danish,
    Swedish,
    Finnish,
    Estonian,
    Ukrainian,
    Czech,
    Hungarian,
    Romanian,
    Catalan,
    Basque,
    Afrikaans,
    ChineseTraditional,
    ChineseSimplified,
    Indonesian,
    Malay,
    Icelandic,
};

namespace UpdateLanguages {

constexpr int kCount = 25;

// English, Russian, ... Icelandic for 1 to 25.
UpdateLanguage ByNumber(int number);
int Number(UpdateLanguage language);
// The catalogue file's name: "en", "pt_BR", "zh_CN" ...
QString Code(UpdateLanguage language);

// The language for a POSIX locale name such as "pt_BR.UTF-8" or "zh_SG":
// English for C, POSIX, an empty name or a language the catalogue lacks.
UpdateLanguage ForLocale(const QByteArray &localeName);
// The locale that decides the messages: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG.
QByteArray MessagesLocale();

} // namespace UpdateLanguages
