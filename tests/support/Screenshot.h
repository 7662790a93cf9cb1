// Grabs a window as the shopkeeper sees it, for the test's own checks on what the
// picture shows. With TALLYWICK_SHOTS set to a folder the picture is also kept
// there (name.png) for a person to look at.
#pragma once
#include <QColor>
#include <QImage>
#include <QString>

class QPixmap;
class QRect;
class QWidget;

// Fails the running test when the window cannot be grabbed or the file written.
QImage KeepScreenshot(QWidget &window, const QString &name);
QImage KeepScreenshot(const QPixmap &picture, const QString &name);

// The share (0 to 1) of the region's pixels that are the colour, each channel
// within the tolerance.
double ShareOfColour(const QImage &picture, const QRect &region, const QColor &colour, int tolerance = 10);
// The region of a widget inside the picture of one of its windows.
QRect RegionOf(const QWidget &widget, const QWidget &window);
