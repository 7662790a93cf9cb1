/*
 * Serves numbered update messages per language from text files in Qt resources, each loaded on
 * first use and cached for the process. Text maps Auto to English, loads the language once under
 * std::call_once, and indexes the slot. A missing file or malformed lines leave empty strings.
 */
#include "update/MessageCatalogue.h"

#include <QFile>
#include <QStringList>

#include <array>
#include <mutex>

namespace MessageCatalogue {
namespace {

using Texts = std::array<QString, kSlots>;

// Each line is "NN text", the slot number first; "\r", "\n" and "\\" stand for
// a carriage return, a line feed and a backslash.
QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // An unknown escape or a trailing backslash is kept as written, so "\t" stays two
        // characters.
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == u'r' || next == u'n' || next == u'\\') {
                out += next == u'r' ? u'\r' : next == u'n' ? u'\n' : u'\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

Texts load(UpdateLanguage language)
{
    Texts texts;
    QFile file(QStringLiteral(":/update/messages/%1.txt").arg(UpdateLanguages::Code(language)));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const qsizetype blank = line.indexOf(u' ');
        bool numeric = false;
        // Without a blank, left(-1) is the whole line, and the blank > 0 check drops it.
        // Out-of-range slots are ignored, and a repeated slot keeps its last text.
        const int slot = line.left(blank).toInt(&numeric);
        if (blank > 0 && numeric && slot >= 0 && slot < kSlots)
            texts[size_t(slot)] = unescape(QStringView(line).mid(blank + 1));
    }
    return texts;
}

} // namespace

QString Text(UpdateLanguage language, int slot)
{
    if (slot < 0 || slot >= kSlots)
        return QString();
    if (language == UpdateLanguage::Auto)
        language = UpdateLanguage::English;
    // One cache entry and one once_flag per language. Number is 1-based, hence the -1.
    static std::array<Texts, UpdateLanguages::kCount> catalogue;
    static std::array<std::once_flag, UpdateLanguages::kCount> loaded;
    const size_t index = size_t(UpdateLanguages::Number(language) - 1);
    std::call_once(loaded[index], [&] { catalogue[index] = load(language); });
    return catalogue[index][size_t(slot)];
}

} // namespace MessageCatalogue
