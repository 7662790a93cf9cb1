/*
 * Turns a grabbed window into an RGB32 image with a device pixel ratio of 1, saving it as name.png
 * when a folder is named. Also measures how much of a region matches a colour.
 */
#include "tests/support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

QImage KeepScreenshot(QWidget &window, const QString &name) { return KeepScreenshot(window.grab(), name); }

QImage KeepScreenshot(const QPixmap &picture, const QString &name)
{
    // A null picture is reported as a nonfatal failure and yields an empty image. ShareOfColour
    // then sees an empty area and returns 0.
    if (picture.isNull()) {
        ADD_FAILURE() << "no picture of " << name.toStdString();
        return {};
    }
    const QString folder = qEnvironmentVariable("TALLYWICK_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(QDir(folder).filePath(name + ".png"))) << name.toStdString();
    }
    // Pixels of the picture, not of the screen: a device pixel ratio would scale them.
    QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

double ShareOfColour(const QImage &picture, const QRect &region, const QColor &colour, int tolerance)
{
    // The region is clipped to the picture first, so a region partly outside counts only its
    // inside pixels. For example, if 25 of its pixels lie inside and 20 of those match, the share
    // is 0.8.
    const QRect area = region & picture.rect();
    if (area.isEmpty())
        return 0;
    int matching = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= tolerance && std::abs(pixel.green() - colour.green()) <= tolerance
                && std::abs(pixel.blue() - colour.blue()) <= tolerance)
                ++matching;
        }
    // Counts matching pixels only when all three channels are within the tolerance; alpha is not
    // compared.
    return double(matching) / (area.width() * area.height());
}

QRect RegionOf(const QWidget &widget, const QWidget &window)
{
    // Uses the widget's top-left corner mapped into the window's coordinates, together with the
    // widget's own size.
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}
