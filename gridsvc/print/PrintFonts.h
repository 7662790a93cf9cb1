// Fonts on printed pages: face names from the other platform ("Arial", "MS Sans
// Serif", "宋体", ...) mapped to faces this machine has, every face backed by a
// Chinese one, and sizes always in dots of the page, never in points.
#pragma once
#include <QFont>
#include <QStringList>

namespace PrintFonts {
// The faces to ask for, best first: the named face or its local stand-in,
// then Chinese faces for the characters it lacks.
QStringList FamiliesFor(const QString &face);
QFont Font(const QString &face, int pixelSize, bool bold = false);
// A size in points as dots of a device of this resolution (at least one).
int PixelsFromPoints(double points, int dpi);
// A size in screen pixels as dots of the page.
int PixelsFromScreen(int pixels, double scale);
} // namespace PrintFonts
