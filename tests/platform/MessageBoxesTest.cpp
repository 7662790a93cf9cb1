// The real message boxes: each a dialog of the window in use, centred over it,
// with only a close box, and wide enough for its caption in a title bar.
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct SeenBox {
    QString caption;
    Qt::WindowFlags flags;
    QWindow *transientParent;
    QRect geometry;
};

// What a window manager's title bar needs for a caption: the text in a bold title
// font, and about 22 pixels for each of the window icon and up to three buttons.
int titleBarWidth(const QString &caption)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 4 * 22;
}
} // namespace

TEST(MessageBoxes, EachBoxIsACentredDialogOfTheActiveWindowWithRoomForItsCaption)
{
    QWidget window;
    window.setGeometry(120, 80, 900, 640);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    std::vector<SeenBox> seen;
    MessageBoxes::SetWatcher([&](QMessageBox &box) {
        seen.push_back({box.windowTitle(), box.windowFlags(), box.windowHandle()->transientParent(), box.geometry()});
        box.done(QMessageBox::Ok);
    });
    const std::pair<const char *, std::function<void()>> boxes[] = {
        {"information", [] { MessageBoxes::ShowInfo("增加数据成功！"); }},
        {"warning", [] { MessageBoxes::ShowWarning("商品名称必须输入！"); }},
        {"error", [] { MessageBoxes::ShowError("x"); }},
        {"confirmation", [] { EXPECT_TRUE(MessageBoxes::Confirm("你真的要删除选中资料吗？")); }},
    };
    for (const auto &[kind, show] : boxes)
        show();
    MessageBoxes::SetWatcher(nullptr);

    ASSERT_EQ(seen.size(), std::size(boxes));
    for (size_t i = 0; i < seen.size(); ++i) {
        const SeenBox &box = seen[i];
        const char *kind = boxes[i].first;
        EXPECT_EQ(box.flags & Qt::WindowType_Mask, Qt::Dialog) << kind;
        EXPECT_FALSE(box.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << kind;
        EXPECT_TRUE(box.flags & Qt::WindowCloseButtonHint) << kind;
        EXPECT_EQ(box.transientParent, window.windowHandle()) << kind;
        EXPECT_LE((box.geometry.center() - window.geometry().center()).manhattanLength(), 2) << kind;
        EXPECT_GE(box.geometry.width(), titleBarWidth(box.caption)) << kind << " " << box.caption.toStdString();
    }
}
