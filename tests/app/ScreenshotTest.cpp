// Grabs the windows as the shopkeeper sees them and checks the pictures show what
// they must. With TALLYWICK_SHOTS set to a folder the pictures are kept there for
// a person to look at.
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "gridsvc/DBGrid.h"
#include "gridsvc/ExportProgressWindow.h"
#include "ledger/EntryPanel.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screenshot.h"
#include "users/Tchangepassfm.h"
#include "users/Tloginfm.h"
#include "users/Tuserglfm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {
// The picture may reach beyond the main window when the menu opens past its edge.
struct WithMenu {
    QPixmap picture;
    QRect menu; // where the menu is in the picture
};

// The main window with a menu that is open over it, as one picture.
WithMenu withMenu(QWidget &window, QMenu &menu)
{
    const QPixmap below = window.grab();
    const QPixmap above = menu.grab();
    // The menu is a top-level popup whose position is global, so subtracting the window's global
    // origin gives its offset in the window; this is negative when the menu opens above or to the
    // left.
    const QPoint at = menu.pos() - window.mapToGlobal(QPoint(0, 0));
    // For example, a 929×640 window and a 150×200 menu at (-20, 600) give a canvas from (-20, 0)
    // of size 949×800.
    const QRect canvas = QRect(QPoint(0, 0), below.size()).united(QRect(at, above.size()));
    QPixmap picture(canvas.size());
    // Dark grey marks the parts covered by neither picture, and the settings-menu test requires
    // almost none of it inside the menu.
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    // Shifting by the canvas's negative top-left puts the window at (20, 0) in that example, so
    // nothing is drawn off the canvas.
    painter.drawPixmap(-canvas.topLeft(), below);
    painter.drawPixmap(at - canvas.topLeft(), above);
    return {picture, QRect(at - canvas.topLeft(), above.size())};
}

// The inside of a field, clear of its frame.
QRect inside(const QWidget &field, const QWidget &window) { return RegionOf(field, window).adjusted(3, 3, -3, -3); }
} // namespace

using Screenshots = AppFixture;

// The login window's size, its background picture and the red password label are checked before
// logging in, and then the main window with twenty sales.
TEST_F(Screenshots, LoginAndMainWindowWithTwentySales)
{
    db.insertSampleSales(20);
    start();
    const QImage loginPicture = KeepScreenshot(login(), "login");
    EXPECT_EQ(loginPicture.size(), QSize(371, 160));
    EXPECT_GT(ShareOfColour(loginPicture, QRect(0, 0, 12, 12), QColor(214, 232, 250), 16), 0.5)
        << "the background picture";
    EXPECT_GT(ShareOfColour(loginPicture, RegionOf(*login().Label3, login()), Qt::red, 60), 0.02)
        << "the initial password in red";
    typeLogin("超级管理员", "847");
    // The short wait lets the grid repaint after the login before it is grabbed.
    QTest::qWait(50);
    const QImage mainPicture = KeepScreenshot(main(), "main");
    // The last of the twenty sales is current and highlighted; the others are not.
    QTableView *view = grid().view();
    const QColor highlight = view->palette().color(QPalette::Highlight);
    // visualRect is in viewport coordinates, so it is moved by the viewport's place in the main
    // window and shrunk by 2 pixels to stay clear of the grid lines.
    auto cell = [&](int row) {
        return view->visualRect(view->model()->index(row, 0))
            .translated(RegionOf(*view->viewport(), main()).topLeft())
            .adjusted(2, 2, -2, -2);
    };
    // Rows count from 0, so row 19 is the last of the twenty.
    EXPECT_GT(ShareOfColour(mainPicture, cell(19), highlight), 0.5);
    EXPECT_LT(ShareOfColour(mainPicture, cell(5), highlight), 0.05);
}

TEST_F(Screenshots, EntryPanelOpenOverTheGrid)
{
    db.insertSampleSales(20);
    startLoggedIn();
    // ToolButton7 shows the entry panel Panel3 over the grid.
    QTest::mouseClick(main().ToolBar2->ToolButton7, Qt::LeftButton);
    EntryPanel &panel = *main().Panel3;
    typeText(panel.Edit12, "文具");
    typeText(panel.Edit13, "钢笔");
    typeText(panel.Edit10, "P2001");
    typeText(panel.Edit14, "英雄616");
    panel.Edit15->setText("10");
    typeText(panel.Edit9, "12.5");
    panel.Edit21->setText("3");
    typeText(panel.Edit28, "张三");
    typeText(panel.Edit11, "13800001234");
    typeText(panel.Edit8, "支");
    typeText(panel.Edit22, "送货上门");
    QTest::qWait(50);
    const QImage picture = KeepScreenshot(main(), "entry-panel");
    // inside() keeps 3 pixels off each frame, so only the fill of Edit16 and Edit13 is measured.
    EXPECT_GT(ShareOfColour(picture, inside(*panel.Edit16, main()), QColor(240, 240, 240), 4), 0.6)
        << "the computed fields are grey";
    EXPECT_GT(ShareOfColour(picture, inside(*panel.Edit13, main()), Qt::white, 4), 0.6) << "the others white";
    EXPECT_GT(ShareOfColour(picture, inside(*panel.Edit13, main()), QColor(0, 128, 128), 60), 0.01)
        << "with teal text";
}

TEST_F(Screenshots, ToolBarAndItsSettingsMenu)
{
    db.insertSampleSales(20);
    startLoggedIn();
    MainToolBar &bar = *main().ToolBar2;
    const QPixmap toolbar = bar.grab();
    // Nearest-pixel scaling to three times the size keeps every pixel a sharp block for a person
    // to look at.
    const QImage zoomed = KeepScreenshot(
        toolbar.scaled(toolbar.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation), "toolbar-zoomed");
    EXPECT_EQ(zoomed.size(), toolbar.size() * 3);
    // The menu opens at the bottom-left corner of ToolButton18, in global coordinates.
    bar.PopupMenu1->popup(bar.ToolButton18->mapToGlobal(QPoint(0, bar.ToolButton18->height())));
    // Waiting until the menu is exposed keeps the grab from catching a window that has not been
    // drawn yet.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.PopupMenu1));
    const WithMenu shot = withMenu(main(), *bar.PopupMenu1);
    const QImage picture = KeepScreenshot(shot.picture, "settings-menu");
    // The style fills menus with the colour of fields.
    EXPECT_GT(ShareOfColour(picture, shot.menu, bar.PopupMenu1->palette().color(QPalette::Base)), 0.5)
        << "the menu is drawn where it opened";
    // Almost no dark grey inside the menu's rectangle means the grabbed menu covers the place it
    // opened.
    EXPECT_LT(ShareOfColour(picture, shot.menu, Qt::darkGray, 2), 0.05);
    bar.PopupMenu1->close();
}

TEST_F(Screenshots, AccountWindows)
{
    // Three more users give the account combo box entries to choose from.
    db.exec("insert into userdb values ('张三', '1'), ('李四', '2'), ('王五', '3')");
    startLoggedIn();
    main().ToolBar2->N15->trigger();
    Tchangepassfm &change = *main().changepassfm;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&change));
    change.ComboBox1->setCurrentIndex(1);
    change.Edit1->setText("abc");
    const QImage changePicture = KeepScreenshot(change, "change-password");
    EXPECT_EQ(changePicture.size(), QSize(296, 160));
    // Near-black pixels inside Edit1 show the typed text as marks; Edit14 holds nothing, so it
    // must have none.
    EXPECT_GT(ShareOfColour(changePicture, inside(*change.Edit1, change), Qt::black, 90), 0.01)
        << "the typed password shows as marks";
    EXPECT_EQ(ShareOfColour(changePicture, inside(*change.Edit14, change), Qt::black, 90), 0) << "an empty box";

    main().ToolBar2->N13->trigger();
    Tuserglfm &users = *main().userglfm;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&users));
    // The first picture is taken before the password is entered into LabeledEdit1 and BitBtn3 is
    // pressed, so it serves as the picture for comparison.
    const QImage locked = KeepScreenshot(users, "user-management-locked");
    users.LabeledEdit1->setText("847");
    QTest::mouseClick(users.BitBtn3, Qt::LeftButton);
    users.ListBox1->setCurrentRow(2);
    const QImage unlocked = KeepScreenshot(users, "user-management-unlocked");
    const QRect chosen = users.ListBox1->visualItemRect(users.ListBox1->item(2))
                             .translated(RegionOf(*users.ListBox1->viewport(), users).topLeft())
                             .adjusted(2, 2, -2, -2);
    const QColor highlight = users.ListBox1->palette().color(QPalette::Highlight);
    EXPECT_GT(ShareOfColour(unlocked, chosen, highlight), 0.3) << "the chosen user is highlighted";
    // The same rectangle in the earlier picture is not highlighted, so the highlight comes from
    // choosing row 2.
    EXPECT_LT(ShareOfColour(locked, chosen, highlight), 0.05);
    users.PageControl1->setCurrentIndex(1);
    const QImage addPage = KeepScreenshot(users, "user-management-add");
    users.PageControl1->setCurrentIndex(2);
    const QImage deletePage = KeepScreenshot(users, "user-management-delete");
    const QRect pages = RegionOf(*users.PageControl1, users);
    // Only the PageControl1 area is compared, so the two tabs must differ inside it.
    EXPECT_NE(addPage.copy(pages), deletePage.copy(pages)) << "each page shows its own controls";
}

TEST_F(Screenshots, ExportProgressAtFortyPercent)
{
    // 400 of 1000 is forty percent, which is two fifths of the bar.
    ExportProgressWindow progress(1000);
    progress.showNow();
    progress.setPosition(400);
    const QImage picture = KeepScreenshot(progress, "export-progress");
    // Two fifths of the bar are filled.
    const QRect bar = RegionOf(*progress.bar(), progress).adjusted(2, 2, -2, -2);
    const QColor filled = Qt::blue;
    // For example, an inner bar 200 pixels wide gives a fifth of 40 and a fill of 80 pixels: the
    // first fifth (0 to 40) lies inside the fill, and the fourth (120 to 160) lies a fifth beyond
    // its end.
    const int fifth = bar.width() / 5;
    EXPECT_GT(ShareOfColour(picture, QRect(bar.left(), bar.top(), fifth, bar.height()), filled), 0.8);
    EXPECT_LT(ShareOfColour(picture, QRect(bar.left() + 3 * fifth, bar.top(), fifth, bar.height()), filled), 0.05);
}
