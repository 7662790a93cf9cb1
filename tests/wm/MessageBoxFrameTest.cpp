// What openbox makes of a message box: run on a virtual display with the window
// manager (tools/with-openbox), the box that reports an added sale must be a
// dialog transient for the main window, offered no maximise, placed over the
// main window, and wide enough that the title bar shows "Tallywick" whole.
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "ledger/EntryPanel.h"
#include "platform/MessageBoxes.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/wm/WindowManager.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {
// The window manager's title bar: openbox's default theme writes captions in
// bold 8-point sans and gives the window icon and each of up to three buttons
// about as much room as the bar is high.
int titleBarNeeds(const QString &caption, int barHeight)
{
    QFont font(QStringLiteral("Sans"));
    font.setPointSize(8);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 4 * barHeight;
}
} // namespace

using MessageBoxFrame = AppFixture;

TEST_F(MessageBoxFrame, AddedSaleBoxIsADialogOfTheMainWindowWithItsCaptionWhole)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through tools/with-openbox";
    startLoggedIn();
    waitForMainActive();
    QTest::mouseClick(main().ToolBar2->ToolButton7, Qt::LeftButton);
    main().Panel3->Edit12->setText("文具");
    main().Panel3->Edit13->setText("钢笔");
    main().Panel3->Edit9->setText("3");

    QString properties;
    QRect box;
    MessageBoxes::SetAnswerer(nullptr);
    MessageBoxes::SetWatcher([&](QMessageBox &shown) {
        // The window manager has taken the box in once it states its frame and
        // the actions it offers; the checks below say what it did not state.
        (void)QTest::qWaitFor([&] {
            properties = WindowManager::Properties(shown.winId());
            return properties.contains("_NET_FRAME_EXTENTS") && properties.contains("_NET_WM_ALLOWED_ACTIONS");
        }, 10000);
        QTest::qWait(200);
        properties = WindowManager::Properties(shown.winId());
        box = shown.frameGeometry();
        if (const QString folder = qEnvironmentVariable("TALLYWICK_SHOTS"); !folder.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/message-box-under-openbox.png");
        shown.done(QMessageBox::Ok);
    });
    QTest::mouseClick(main().Panel3->Button1, Qt::LeftButton);
    MessageBoxes::SetWatcher(nullptr);

    ASSERT_TRUE(properties.contains("_NET_FRAME_EXTENTS")) << "the box was never framed:\n" << properties.toStdString();
    EXPECT_EQ(WindowManager::Property(properties, "_NET_WM_NAME"), "\"Tallywick\"");
    EXPECT_TRUE(WindowManager::Property(properties, "_NET_WM_WINDOW_TYPE").startsWith("_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_EQ(WindowManager::Property(properties, "WM_TRANSIENT_FOR"), "window id # 0x" + QString::number(main().winId(), 16));
    const QString actions = WindowManager::Property(properties, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE")) << actions.toStdString();
    EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE")) << actions.toStdString();
    EXPECT_TRUE(main().frameGeometry().contains(box)) << "placed over the main window";

    const QStringList extents = WindowManager::Property(properties, "_NET_FRAME_EXTENTS").split(", ");
    ASSERT_EQ(extents.size(), 4);
    const int barHeight = extents[2].toInt();
    EXPECT_GE(box.width(), titleBarNeeds("Tallywick", barHeight));
}
