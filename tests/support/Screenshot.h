// Grabs a window as the shopkeeper sees it. With TALLYWICK_SHOTS set to a folder
// the picture is kept there (name.png) for a person to look at.
#pragma once
#include <QString>

class QPixmap;
class QWidget;

// Fails the running test when the window cannot be grabbed or the file written.
void KeepScreenshot(QWidget &window, const QString &name);
void KeepScreenshot(const QPixmap &picture, const QString &name);
