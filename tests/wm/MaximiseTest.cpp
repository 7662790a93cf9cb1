// The main window under openbox: its border is fixed, but it can be maximised
// and restored, and the grid follows the window's height either way.
#include "app/TMainForm.h"
#include "app/TStatusBar.h"
#include "gridsvc/DBGrid.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/wm/WindowManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {
const QSize kNormalSize(929, 640);

struct Openbox : AppFixture {
    void expectGridHeightRule()
    {
        EXPECT_EQ(grid().height(), main().frameGeometry().height() - 185);
        EXPECT_EQ(main().Panel1->geometry().top(), grid().height());
        EXPECT_EQ(main().StatusBar->geometry().bottom(), main().height() - 1);
    }
    // Waits past the time the main window takes to put back its normal size.
    static void settle() { QTest::qWait(600); }
};
} // namespace

TEST_F(Openbox, MainWindowIsMaximisedAndRestoredWithTheGridFollowing)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    db.insertSampleSales(20);
    startLoggedIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().size() == kNormalSize; }));
    settle();
    expectGridHeightRule(); // with the frame that the window manager has put around it
    const QStringList actions = WindowManager::AllowedActions(main());
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ")) << actions.join(' ').toStdString();
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MINIMIZE"));

    WindowManager::SetMaximised(main(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().isMaximized() && main().width() > kNormalSize.width(); }, 5000));
    settle();
    // Maximised, openbox draws no side borders.
    EXPECT_EQ(main().width(), main().screen()->availableGeometry().width());
    EXPECT_GT(main().height(), kNormalSize.height());
    expectGridHeightRule();
    KeepScreenshot(main(), "main-maximised");

    WindowManager::SetMaximised(main(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main().isMaximized() && main().size() == kNormalSize; }, 5000));
    settle();
    EXPECT_EQ(main().size(), kNormalSize);
    expectGridHeightRule();
}

TEST_F(Openbox, DraggingTheBorderLeavesTheNormalSize)
{
    startLoggedIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().size() == kNormalSize; }));
    struct LargestSize : QObject {
        QSize seen;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Resize)
                seen = seen.expandedTo(static_cast<QWidget *>(watched)->size());
            return false;
        }
    } largest;
    main().installEventFilter(&largest);
    // The frame's bottom right corner, where openbox resizes from.
    const QPoint corner = main().mapToGlobal(QPoint(main().width(), main().height() + 2));
    WindowManager::Drag(corner, corner + QPoint(100, 80));
    ASSERT_TRUE(QTest::qWaitFor([&] { return largest.seen.width() > kNormalSize.width(); }, 5000))
        << "the drag did not reach the border";
    EXPECT_TRUE(QTest::qWaitFor([&] { return main().size() == kNormalSize; }, 5000));
    settle();
    EXPECT_EQ(main().size(), kNormalSize);
    expectGridHeightRule();
}
