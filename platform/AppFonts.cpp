/*
 * Builds a font that asks for SimSun first, under both its names, then falls back through the
 * listed CJK families in order.
 */
#include "platform/AppFonts.h"

#include <QStringList>

namespace AppFonts {
QFont SongTi(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("NSimSun"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    return font;
}
} // namespace AppFonts
