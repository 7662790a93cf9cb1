#include "Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

void KeepScreenshot(QWidget &window, const QString &name) { KeepScreenshot(window.grab(), name); }

void KeepScreenshot(const QPixmap &picture, const QString &name)
{
    ASSERT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariable("TALLYWICK_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        ASSERT_TRUE(picture.save(QDir(folder).filePath(name + ".png")));
    }
}
