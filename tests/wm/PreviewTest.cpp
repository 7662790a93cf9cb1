// The print preview under openbox: "打 印" brings it up maximised in front of
// the main window, and closing it gives the main window back.
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screenshot.h"

#include "gridsvc/preview/TPreviewForm.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {
struct PreviewUnderOpenbox : AppFixture {};
} // namespace

TEST_F(PreviewUnderOpenbox, ComesUpMaximisedInFrontAndGoesOnEscape)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    db.insertSampleSales(300);
    startLoggedIn();
    waitForMainActive();
    // Clicks the toolbar button that opens the print preview.
    QTest::mouseClick(main().ToolBar2->ToolButton22, Qt::LeftButton);
    ASSERT_TRUE(main().PreviewForm1);
    TPreviewForm &preview = *main().PreviewForm1;
    // The preview may show before it has finished its work, so it is only checked once it is no
    // longer busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.isVisible() && !preview.busy(); }, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return preview.isMaximized() && preview.width() == preview.screen()->availableGeometry().width();
    }, 5000));
    // A short pause so the maximised window has been redrawn before the screenshot.
    QTest::qWait(300);
    const QImage picture = KeepScreenshot(preview, "preview-openbox");
    // The screenshot is wider than the main window's normal width of 929, which a maximised
    // preview must exceed.
    EXPECT_GT(picture.width(), 929);

    QTest::keyClick(&preview, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isVisible(); }, 5000));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));
    // Neither opening nor closing the preview raised a message box.
    EXPECT_TRUE(boxes.boxes().empty());
}
