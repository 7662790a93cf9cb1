// The program's screen font: "宋体" (SimSun) where it is installed, else the
// nearest CJK font, at a pixel height.
#pragma once
#include <QFont>

namespace AppFonts {
QFont SongTi(int pixelSize);
}
