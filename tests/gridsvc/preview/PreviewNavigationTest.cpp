// Finding one's way in the preview: a click zooms in around the point and back,
// the mouse drags the page, the wheel and the keys scroll or turn the pages, and
// the page buttons repeat while held.
#include "tests/gridsvc/preview/PreviewFixture.h"

#include "gridsvc/preview/PreviewCursors.h"
#include "gridsvc/preview/RepeatButton.h"
#include "gridsvc/preview/TDrawPanel.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {
// Drives the preview's page panel, scroll bars and page buttons with simulated mouse, wheel and
// key input, after the fixture has listed rows, started the preview and waited for the layout to
// finish. Every test keeps that order (list, preview, waitUntilDone) before touching box(), since
// the page panel and page count come from the laid-out pages. The helpers put the view at 150 % in
// a 900 × 700 window, reach the two scroll bars, send wheel notches to the viewport and compare
// cursors by their pictures. A parametrised suite replays fourteen scrolling keys from one fixed
// scroll position.
class PreviewNavigation : public PreviewFixture {
protected:
    // Shows the pages at 150 % in a window of a known size.
    void atOneHundredFifty()
    {
        // The preview opens maximized, so showNormal comes first for the resize to take effect.
        // Processing events lets the viewport take its new size before the zoom lays the page out
        // against it.
        form->showNormal();
        form->resize(900, 700);
        QCoreApplication::processEvents();
        // Mode 2 is the third entry of the zoom menu, 150 %.
        box().SetZoomMode(2);
    }
    QScrollBar &across() const { return *box().horizontalScrollBar(); }
    QScrollBar &down() const { return *box().verticalScrollBar(); }
    void wheel(int angle)
    {
        // A vertical angle of 120 is one wheel notch, and negative angles move toward the end. The
        // event sits at (50, 50) in the viewport and carries no scroll phase.
        QWheelEvent event(QPointF(50, 50), box().mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent to the viewport, where wheel input for the scroll area arrives.
        QCoreApplication::sendEvent(box().viewport(), &event);
    }
    // Bitmap cursors are told apart by their pictures. The page panel's cursor is checked against
    // the magnifier and hand pictures this way.
    static QImage pictureOf(const QCursor &cursor) { return cursor.pixmap().toImage(); }
};

TEST_F(PreviewNavigation, AClickOnTheWholePageZoomsInAroundThePointAndASecondGoesBack)
{
    list(200);
    preview();
    waitUntilDone();
    TDrawPanel &page = *box().pagePanel();
    const QSize oldSize = page.size();
    const QPoint oldCorner = page.pos();
    // The point is right of centre and in the upper third, so after zooming both scroll bars must
    // leave zero to keep it under the mouse.
    const QPoint at(oldSize.width() * 2 / 3, oldSize.height() / 3);
    // From the whole-page view, a single click switches to mode 2 (150 %).
    QTest::mouseClick(&page, Qt::LeftButton, {}, at);
    EXPECT_EQ(box().zoomMode(), 2);
    EXPECT_TRUE(tools().zoomItems[2]->isChecked());
    // The sheet's point that was clicked is still under the mouse.
    const QPoint now = page.pos() + QPoint(at.x() * page.width() / oldSize.width(), at.y() * page.height() / oldSize.height());
    // One pixel of slack absorbs the integer rounding in that ratio.
    EXPECT_NEAR(now.x(), oldCorner.x() + at.x(), 1);
    EXPECT_NEAR(now.y(), oldCorner.y() + at.y(), 1);
    EXPECT_GT(across().value(), 0);
    EXPECT_GT(down().value(), 0);

    // A second click anywhere goes back to the whole page, and the panel returns to its old size.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(box().zoomMode(), PreviewZoom::kWholePage);
    EXPECT_EQ(page.size(), oldSize);
}

TEST_F(PreviewNavigation, DraggingMovesThePageWithTheHandAndDoesNotZoom)
{
    list(200);
    preview();
    waitUntilDone();
    atOneHundredFifty();
    TDrawPanel &page = *box().pagePanel();
    // At 150 % the idle cursor over the page is the magnifier.
    const QImage magnifier = pictureOf(PreviewCursors::Magnifier());
    EXPECT_EQ(pictureOf(page.cursor()), magnifier);
    // Starting at (100, 100) leaves room for the view to move in either direction.
    across().setValue(100);
    down().setValue(100);
    // The mouse moves on the screen; the page moves under it.
    const QPoint start = page.mapToGlobal(QPoint(300, 300));
    // Points are built in screen coordinates and mapped back on every use, because the panel
    // itself moves during the drag. A fixed panel-local point would drift with it.
    auto at = [&](QPoint moved) { return page.mapFromGlobal(start + moved); };
    QTest::mousePress(&page, Qt::LeftButton, {}, at({0, 0}));
    // Once the mouse has moved with the button down, the cursor turns into the hand.
    QTest::mouseMove(&page, at({-20, -40}));
    EXPECT_EQ(pictureOf(page.cursor()), pictureOf(PreviewCursors::Hand()));
    QTest::mouseMove(&page, at({-50, -100}));
    QTest::mouseRelease(&page, Qt::LeftButton, {}, at({-50, -100}));
    // The mouse moved 50 left and 100 up, so the view scrolled 50 right and 100 down: 100 + 50 =
    // 150 and 100 + 100 = 200.
    EXPECT_EQ(across().value(), 150);
    EXPECT_EQ(down().value(), 200);
    // A press that became a drag is released without zooming, and the cursor goes back to the
    // magnifier.
    EXPECT_EQ(box().zoomMode(), 2);
    EXPECT_EQ(pictureOf(page.cursor()), magnifier);
}

TEST_F(PreviewNavigation, TheWheelTurnsPagesWhenThePageFitsAndScrollsOtherwise)
{
    list(400);
    preview();
    waitUntilDone();
    // With 400 rows there are several pages. At the whole-page zoom, a notch down turns to the
    // next page instead of scrolling.
    wheel(-120);
    EXPECT_EQ(box().currentPage(), 2);
    // A notch down and then a notch up comes back to page 2.
    wheel(-120);
    wheel(120);
    EXPECT_EQ(box().currentPage(), 2);
    // Two notches up from page 2 stop at page 1, since there is no page before the first.
    wheel(120);
    wheel(120);
    EXPECT_EQ(box().currentPage(), 1);

    // Once the page is larger than the view, a notch scrolls the view and the page number stays 1.
    atOneHundredFifty();
    down().setValue(0);
    wheel(-120);
    EXPECT_EQ(box().currentPage(), 1);
    // One notch scrolls kIncrement times the system's wheel lines, scaled by the 150 % zoom. For
    // example, with kIncrement 10 and 3 lines, the step is 10 × 3 × 150 / 100 = 45 pixels.
    const int step = TPreviewBox::kIncrement * QApplication::wheelScrollLines() * 150 / 100;
    EXPECT_EQ(down().value(), step);
    // Half notches (angle 60) accumulate. The first leaves the position unchanged, and the second
    // completes a full notch.
    wheel(-60);
    EXPECT_EQ(down().value(), step) << "half a notch waits for the other half";
    wheel(-60);
    EXPECT_EQ(down().value(), 2 * step);
}

// Describes one scrolling key of the parametrised suite: a name for the test name, the key with
// its modifiers, and a function that gives the expected scroll position.
struct KeyCase {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The expected positions from a start of (200, 400), given the client size
    // and the largest positions.
    QPoint (*expected)(QSize client, QPoint most);
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const KeyCase &c, std::ostream *out) { *out << c.name; }

class PreviewKeys : public PreviewNavigation, public testing::WithParamInterface<KeyCase> {};

TEST_P(PreviewKeys, ScrollTheViewAt150Percent)
{
    const KeyCase &c = GetParam();
    list(200);
    preview();
    waitUntilDone();
    atOneHundredFifty();
    // The start (200, 400) leaves room both ways on both bars. The ASSERTs below check that the
    // maxima reach past what the expectations need, so the expected values are not clamped by the
    // bars.
    across().setValue(200);
    down().setValue(400);
    const QSize client = box().viewport()->size();
    const QPoint most(across().maximum(), down().maximum());
    ASSERT_GT(most.x(), 300);
    ASSERT_GT(most.y(), 1000);
    QTest::keyClick(&box(), c.key, c.modifiers);
    EXPECT_EQ(QPoint(across().value(), down().value()), c.expected(client, most));
    // None of these keys turns the page at this zoom.
    EXPECT_EQ(box().currentPage(), 1);
}

constexpr int kInc = TPreviewBox::kIncrement;
// Arrow keys move by kInc. PageUp, PageDown and Ctrl+Down move a client height less kInc, and
// Ctrl+Left moves a client width less kInc, with the backward moves clamped at 0. Home and End
// reach the horizontal ends, Ctrl+PageUp and Ctrl+PageDown the vertical ends, and Ctrl+Home and
// Ctrl+End both. For example, with a 600-high client and kInc 10, PageDown from 400 goes to 990.
INSTANTIATE_TEST_SUITE_P(Keys, PreviewKeys, testing::Values(
    KeyCase{"PageDown", Qt::Key_PageDown, {}, [](QSize c, QPoint) { return QPoint(200, 400 + c.height() - kInc); }},
    KeyCase{"PageUp", Qt::Key_PageUp, {}, [](QSize c, QPoint) { return QPoint(200, std::max(0, 400 - c.height() + kInc)); }},
    KeyCase{"CtrlPageDown", Qt::Key_PageDown, Qt::ControlModifier, [](QSize, QPoint m) { return QPoint(200, m.y()); }},
    KeyCase{"CtrlPageUp", Qt::Key_PageUp, Qt::ControlModifier, [](QSize, QPoint) { return QPoint(200, 0); }},
    KeyCase{"Down", Qt::Key_Down, {}, [](QSize, QPoint) { return QPoint(200, 400 + kInc); }},
    KeyCase{"Up", Qt::Key_Up, {}, [](QSize, QPoint) { return QPoint(200, 400 - kInc); }},
    KeyCase{"CtrlDown", Qt::Key_Down, Qt::ControlModifier, [](QSize c, QPoint) { return QPoint(200, 400 + c.height() - kInc); }},
    KeyCase{"Home", Qt::Key_Home, {}, [](QSize, QPoint) { return QPoint(0, 400); }},
    KeyCase{"CtrlHome", Qt::Key_Home, Qt::ControlModifier, [](QSize, QPoint) { return QPoint(0, 0); }},
    KeyCase{"End", Qt::Key_End, {}, [](QSize, QPoint m) { return QPoint(m.x(), 400); }},
    KeyCase{"CtrlEnd", Qt::Key_End, Qt::ControlModifier, [](QSize, QPoint m) { return m; }},
    KeyCase{"Right", Qt::Key_Right, {}, [](QSize, QPoint) { return QPoint(200 + kInc, 400); }},
    KeyCase{"Left", Qt::Key_Left, {}, [](QSize, QPoint) { return QPoint(200 - kInc, 400); }},
    KeyCase{"CtrlLeft", Qt::Key_Left, Qt::ControlModifier, [](QSize c, QPoint) { return QPoint(std::max(0, 200 - c.width() + kInc), 400); }}),
    [](const auto &info) { return std::string(info.param.name); });

// At the whole-page zoom, PageDown and PageUp turn pages instead of scrolling.
TEST_F(PreviewNavigation, PageDownAndPageUpTurnPagesWhileTheWholePageShows)
{
    list(400);
    preview();
    waitUntilDone();
    QTest::keyClick(&box(), Qt::Key_PageDown);
    QTest::keyClick(&box(), Qt::Key_PageDown);
    EXPECT_EQ(box().currentPage(), 3);
    QTest::keyClick(&box(), Qt::Key_PageUp);
    EXPECT_EQ(box().currentPage(), 2);
}

TEST_F(PreviewNavigation, HoldingNextPageRepeatsAndTheReleaseAddsNoStep)
{
    // 1500 rows give more than eight pages, so the held button has pages to step through.
    list(1500);
    preview();
    waitUntilDone();
    ASSERT_GT(box().pageCount(), 8);
    RepeatButton &next = *tools().tbtNextPage;
    QTest::mouseClick(&next, Qt::LeftButton);
    EXPECT_EQ(box().currentPage(), 2) << "a click is one step";

    // While held, the button waits kFirstDelay before its first repeat and then repeats every
    // kInterval.
    QTest::mousePress(&next, Qt::LeftButton);
    QTest::qWait(RepeatButton::kFirstDelay / 2);
    EXPECT_EQ(box().currentPage(), 2) << "no repetition before the first delay";
    // Waits up to five seconds for at least two repeats beyond page 2.
    EXPECT_TRUE(QTest::qWaitFor([this] { return box().currentPage() >= 4; }, 5000));
    const int held = box().currentPage();
    // After the release, two intervals pass without any further step.
    QTest::mouseRelease(&next, Qt::LeftButton);
    QTest::qWait(2 * RepeatButton::kInterval);
    EXPECT_EQ(box().currentPage(), held);

    // Previous page, clicked after the repetition on next, steps exactly once.
    QTest::mouseClick(tools().tbtPrevPage, Qt::LeftButton);
    EXPECT_EQ(box().currentPage(), held - 1) << "a click after a repetition is a step again";
}

} // namespace
