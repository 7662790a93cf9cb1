#include "gridsvc/print/PrintFonts.h"

#include "gridsvc/print/PageGeometry.h"

#include <QFontDatabase>
#include <QHash>

namespace PrintFonts {
namespace {
const QStringList kSans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
const QStringList kMono{QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"), QStringLiteral("DejaVu Sans Mono")};
const QStringList kSerif{QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")};
const QStringList kChinese{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                           QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};

// Lookup uses the trimmed, lowercased name, so " ARIAL " finds the sans list; a name missing from
// the table also gets the sans list.
QStringList standInsFor(const QString &face)
{
    static const QHash<QString, const QStringList *> known{
        {QStringLiteral("arial"), &kSans}, {QStringLiteral("helvetica"), &kSans},
        {QStringLiteral("ms sans serif"), &kSans}, {QStringLiteral("microsoft sans serif"), &kSans},
        {QStringLiteral("tahoma"), &kSans}, {QStringLiteral("verdana"), &kSans},
        {QStringLiteral("courier new"), &kMono}, {QStringLiteral("courier"), &kMono},
        {QStringLiteral("times new roman"), &kSerif},
        {QStringLiteral("宋体"), &kChinese}, {QStringLiteral("simsun"), &kChinese},
        {QStringLiteral("新宋体"), &kChinese}, {QStringLiteral("nsimsun"), &kChinese},
        {QStringLiteral("黑体"), &kChinese}, {QStringLiteral("simhei"), &kChinese},
        {QStringLiteral("微软雅黑"), &kChinese}, {QStringLiteral("microsoft yahei"), &kChinese},
    };
    const QStringList *list = known.value(face.trimmed().toLower());
    return list ? *list : kSans;
}
} // namespace

QStringList FamiliesFor(const QString &face)
{
    // Keyed by the untrimmed string, so "Arial" and " Arial" are separate entries; nothing removes
    // an entry, so a face asked for earlier keeps the families found then.
    static QHash<QString, QStringList> cache;
    if (const auto found = cache.constFind(face); found != cache.cend())
        return *found;
    const QStringList installed = QFontDatabase::families();
    QStringList wanted{face.trimmed()};
    wanted << standInsFor(face) << kChinese;
    QStringList families;
    for (const QString &family : wanted)
        if (!family.isEmpty() && !families.contains(family, Qt::CaseInsensitive)
            && installed.contains(family, Qt::CaseInsensitive))
            families << family;
    // When none of the wanted families is installed, the bare face is still returned, so the
    // font's family list is not empty.
    if (families.isEmpty())
        families << face.trimmed();
    cache.insert(face, families);
    return families;
}

QFont Font(const QString &face, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(FamiliesFor(face));
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// 72 points per inch: 10 pt at 300 dpi is 10 * 300 / 72 = 41.67, rounded to 42 dots.
int PixelsFromPoints(double points, int dpi) { return std::max(1, Rounding::Nearest(points * dpi / 72.0)); }

int PixelsFromScreen(int pixels, double scale) { return std::max(1, Rounding::Nearest(pixels * scale)); }
} // namespace PrintFonts
