/*
 * Checks the export progress window's fixed size, frameless centred placement, bold message label,
 * bar geometry and range, and the percentage text the bar shows as its position moves.
 */
#include "gridsvc/ExportProgressWindow.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>

TEST(ExportProgressWindow, IsASmallFramelessWindowCentredWithItsMessageAndBar)
{
    ExportProgressWindow window(200);
    window.showNow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(300, 100));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());

    const auto *label = window.findChild<QLabel *>("Label1");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "正在导出数据，请稍候......");
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->pos(), QPoint(25, 25));

    QProgressBar *bar = window.bar();
    EXPECT_EQ(bar->geometry(), QRect(20, 50, 260, 13));
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 200);
    // The bar's range runs from 0 to the 200 given to the constructor, so position 50 reads as
    // 25%.
    window.setPosition(50);
    EXPECT_EQ(bar->text(), "25%");
    window.setPosition(200);
    EXPECT_EQ(bar->value(), 200);
    EXPECT_EQ(bar->text(), "100%");
}
