// The preview window driven as the shopkeeper drives it: it opens with the first
// page, counts pages as they come, enables its buttons by state, zooms, leafs
// with the mouse, the wheel and the keys, stops and closes.
#include "PreviewFixture.h"

#include "gridsvc/preview/PreviewCursors.h"
#include "gridsvc/preview/RepeatButton.h"
#include "gridsvc/preview/TDrawPanel.h"
#include "gridsvc/print/PrintLayout.h"

#include "Screenshot.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace {
class PreviewWindow : public PreviewFixture {
protected:
    struct Seen {
        int pages;
        bool rendering;
        bool shown;
    };
    // Shows the pages at 150 % in a window of a known size.
    void atOneHundredFifty()
    {
        form->showNormal();
        form->resize(900, 700);
        QCoreApplication::processEvents();
        box().SetZoomMode(2);
    }
    QScrollBar &across() const { return *box().horizontalScrollBar(); }
    QScrollBar &down() const { return *box().verticalScrollBar(); }
    void wheel(int angle)
    {
        QWheelEvent event(QPointF(50, 50), box().mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box().viewport(), &event);
    }
    static QImage pictureOf(const QCursor &cursor) { return cursor.pixmap().toImage(); }
};

TEST_F(PreviewWindow, OpensWithTheFirstPageAndCountsThePagesAsTheyFinish)
{
    list(3000);
    std::vector<Seen> seen;
    QObject::connect(&box(), &TPreviewBox::OnPrinterPreviewChanged, form.get(), [&] {
        seen.push_back({box().pageCount(), box().printer().rendering(), form->isVisible()});
    });
    QSignalSpy opened(&box(), &TPreviewBox::OnOpenPreviewer);
    preview();
    EXPECT_FALSE(form->isVisible());
    waitUntilDone();
    const int pages = int(layout().pages().size());
    ASSERT_GT(pages, 10);
    EXPECT_EQ(opened.size(), 1);
    // Shown with its first page while the rest were still being laid out.
    const auto first = std::find_if(seen.rbegin(), seen.rend(), [](const Seen &s) { return s.pages == 1; });
    ASSERT_NE(first, seen.rend());
    EXPECT_TRUE(first->rendering);
    EXPECT_TRUE(first->shown);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i].pages, seen[i - 1].pages);
    EXPECT_EQ(box().pageCount(), pages);
    EXPECT_EQ(status(), QStringLiteral("第 1 页 共 %1 页").arg(pages));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("预览 - 列表信息"));
    EXPECT_TRUE(form->isMaximized());
    EXPECT_FALSE(form->isModal());
}

TEST_F(PreviewWindow, HasSevenButtonsWithCaptionsAndHints)
{
    const PreviewToolBar &t = tools();
    QStringList captions, hints;
    for (const QToolButton *b : std::initializer_list<const QToolButton *>{
             t.tbtPrint, t.tbtPrinterSetupDialog, t.tbtScale, t.tbtPrevPage, t.tbtNextPage, t.tbStop, t.tbClose}) {
        captions << b->text();
        hints << b->toolTip();
        EXPECT_EQ(b->iconSize(), QSize(32, 32));
        EXPECT_FALSE(b->icon().isNull());
    }
    EXPECT_EQ(captions, (QStringList{"打印", " 打印设置", "缩放", "上一页", "下一页", "停止", "关闭"}));
    EXPECT_EQ(hints, (QStringList{"Print", "Printer setup", "Scale", "Previous page", "Next page", "", "Close preview"}));
}

TEST_F(PreviewWindow, APrintOutThatCannotBeLaidOutSaysWhyAndOpensNoWindow)
{
    list(5);
    for (int column = 0; column < grid.columnCount(); ++column)
        grid.setColumnVisible(column, false);
    preview();
    waitUntilDone();
    EXPECT_EQ(warnings, std::vector<QString>{PrintRefusal::kNoColumn});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(box().pageCount(), 0);
}

TEST_F(PreviewWindow, AOnePagePrintOutOpensTheWindowWhenItEnds)
{
    list(5);
    bool doneWhenOpened = false;
    QObject::connect(&box(), &TPreviewBox::OnOpenPreviewer, form.get(), [&] { doneWhenOpened = layout().done(); });
    preview();
    waitUntilDone();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(doneWhenOpened);
    EXPECT_EQ(status(), QStringLiteral("第 1 页 共 1 页"));
}

struct Enabled {
    bool print, setup, previous, next, stop, close;
    bool operator==(const Enabled &) const = default;
};

void PrintTo(const Enabled &e, std::ostream *out)
{
    *out << "print " << e.print << " setup " << e.setup << " previous " << e.previous << " next " << e.next
         << " stop " << e.stop << " close " << e.close;
}

TEST_F(PreviewWindow, EnablesItsButtonsByState)
{
    auto enabled = [this] {
        const PreviewToolBar &t = tools();
        return Enabled{t.tbtPrint->isEnabled(),    t.tbtPrinterSetupDialog->isEnabled(), t.tbtPrevPage->isEnabled(),
                       t.tbtNextPage->isEnabled(), t.tbStop->isEnabled(),                t.tbClose->isEnabled()};
    };
    EXPECT_EQ(enabled(), (Enabled{false, false, false, false, false, true})) << "before any print-out";
    list(400);
    preview();
    EXPECT_EQ(enabled(), (Enabled{false, false, false, false, true, false})) << "rendering";
    waitUntilDone();
    const int pages = box().pageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(enabled(), (Enabled{true, true, false, true, false, true})) << "first page";
    box().SetCurrentPage(2);
    EXPECT_EQ(enabled(), (Enabled{true, true, true, true, false, true})) << "a middle page";
    EXPECT_EQ(status(), QStringLiteral("第 2 页 共 %1 页").arg(pages));
    box().SetCurrentPage(pages + 5);
    EXPECT_EQ(enabled(), (Enabled{true, true, true, false, false, true})) << "last page";
    EXPECT_EQ(status(), QStringLiteral("第 %1 页 共 %1 页").arg(pages));
}

TEST_F(PreviewWindow, TheZoomMenuHasTheTenModesAndMarksTheOneShown)
{
    list(20);
    preview();
    waitUntilDone();
    QMenu &menu = *tools().ZoomMenu;
    QStringList captions;
    for (QAction *item : menu.actions())
        captions << item->text();
    EXPECT_EQ(captions, (QStringList{"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%", "页宽度", "全部页面"}));
    EXPECT_TRUE(tools().zoomItems[9]->isChecked());
    EXPECT_EQ(tools().tbtScale->menu(), &menu);

    tools().zoomItems[2]->trigger();
    EXPECT_EQ(box().zoomMode(), 2);
    EXPECT_TRUE(tools().zoomItems[2]->isChecked());
    EXPECT_FALSE(tools().zoomItems[9]->isChecked());
    EXPECT_EQ(box().pageRect(), PreviewZoom::Of(2, box().view(), layout().device()).page);
    EXPECT_EQ(box().pagePanel()->size(), box().pageRect().size());
    // The drop shadow: 4 pixels right of and below the page.
    EXPECT_EQ(box().shadowPanel()->geometry(), box().pagePanel()->geometry().translated(4, 4));
}

TEST_F(PreviewWindow, AClickOnTheWholePageZoomsInAroundThePointAndASecondGoesBack)
{
    list(200);
    preview();
    waitUntilDone();
    TDrawPanel &page = *box().pagePanel();
    const QSize oldSize = page.size();
    const QPoint oldCorner = page.pos();
    const QPoint at(oldSize.width() * 2 / 3, oldSize.height() / 3);
    QTest::mouseClick(&page, Qt::LeftButton, {}, at);
    EXPECT_EQ(box().zoomMode(), 2);
    EXPECT_TRUE(tools().zoomItems[2]->isChecked());
    // The sheet's point that was clicked is still under the mouse.
    const QPoint now = page.pos() + QPoint(at.x() * page.width() / oldSize.width(), at.y() * page.height() / oldSize.height());
    EXPECT_NEAR(now.x(), oldCorner.x() + at.x(), 1);
    EXPECT_NEAR(now.y(), oldCorner.y() + at.y(), 1);
    EXPECT_GT(across().value(), 0);
    EXPECT_GT(down().value(), 0);

    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(box().zoomMode(), PreviewZoom::kWholePage);
    EXPECT_EQ(page.size(), oldSize);
}

TEST_F(PreviewWindow, DraggingMovesThePageWithTheHandAndDoesNotZoom)
{
    list(200);
    preview();
    waitUntilDone();
    atOneHundredFifty();
    TDrawPanel &page = *box().pagePanel();
    const QImage magnifier = pictureOf(PreviewCursors::Magnifier());
    EXPECT_EQ(pictureOf(page.cursor()), magnifier);
    across().setValue(100);
    down().setValue(100);
    // The mouse moves on the screen; the page moves under it.
    const QPoint start = page.mapToGlobal(QPoint(300, 300));
    auto at = [&](QPoint moved) { return page.mapFromGlobal(start + moved); };
    QTest::mousePress(&page, Qt::LeftButton, {}, at({0, 0}));
    QTest::mouseMove(&page, at({-20, -40}));
    EXPECT_EQ(pictureOf(page.cursor()), pictureOf(PreviewCursors::Hand()));
    QTest::mouseMove(&page, at({-50, -100}));
    QTest::mouseRelease(&page, Qt::LeftButton, {}, at({-50, -100}));
    EXPECT_EQ(across().value(), 150);
    EXPECT_EQ(down().value(), 200);
    EXPECT_EQ(box().zoomMode(), 2);
    EXPECT_EQ(pictureOf(page.cursor()), magnifier);
}

TEST_F(PreviewWindow, TheWheelTurnsPagesWhenThePageFitsAndScrollsOtherwise)
{
    list(400);
    preview();
    waitUntilDone();
    wheel(-120);
    EXPECT_EQ(box().currentPage(), 2);
    wheel(-120);
    wheel(120);
    EXPECT_EQ(box().currentPage(), 2);
    wheel(120);
    wheel(120);
    EXPECT_EQ(box().currentPage(), 1);

    atOneHundredFifty();
    down().setValue(0);
    wheel(-120);
    EXPECT_EQ(box().currentPage(), 1);
    const int step = TPreviewBox::kIncrement * QApplication::wheelScrollLines() * 150 / 100;
    EXPECT_EQ(down().value(), step);
    wheel(-60);
    EXPECT_EQ(down().value(), step) << "half a notch waits for the other half";
    wheel(-60);
    EXPECT_EQ(down().value(), 2 * step);
}

struct KeyCase {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The expected positions from a start of (200, 400), given the client size
    // and the largest positions.
    QPoint (*expected)(QSize client, QPoint most);
};

void PrintTo(const KeyCase &c, std::ostream *out) { *out << c.name; }

class PreviewKeys : public PreviewWindow, public testing::WithParamInterface<KeyCase> {};

TEST_P(PreviewKeys, ScrollTheViewAt150Percent)
{
    const KeyCase &c = GetParam();
    list(200);
    preview();
    waitUntilDone();
    atOneHundredFifty();
    across().setValue(200);
    down().setValue(400);
    const QSize client = box().viewport()->size();
    const QPoint most(across().maximum(), down().maximum());
    ASSERT_GT(most.x(), 300);
    ASSERT_GT(most.y(), 1000);
    QTest::keyClick(&box(), c.key, c.modifiers);
    EXPECT_EQ(QPoint(across().value(), down().value()), c.expected(client, most));
    EXPECT_EQ(box().currentPage(), 1);
}

constexpr int kInc = TPreviewBox::kIncrement;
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

TEST_F(PreviewWindow, PageDownAndPageUpTurnPagesWhileTheWholePageShows)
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

TEST_F(PreviewWindow, EscapeStopsTheLayoutAndKeepsItsPagesThenClosesTheWindow)
{
    list(20000);
    preview();
    waitForFirstPage();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    waitUntilDone();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(layout().done());
    const int kept = box().pageCount();
    EXPECT_GT(kept, 0);
    EXPECT_EQ(status(), QStringLiteral("第 1 页 共 %1 页").arg(kept));
    box().SetCurrentPage(kept);
    EXPECT_EQ(box().currentPage(), kept);
    EXPECT_FALSE(tools().tbStop->isEnabled());

    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(box().pageCount(), kept);
}

TEST_F(PreviewWindow, StopKeepsThePagesDone)
{
    list(20000);
    preview();
    waitForFirstPage();
    QTest::mouseClick(tools().tbStop, Qt::LeftButton);
    waitUntilDone();
    EXPECT_FALSE(layout().done());
    EXPECT_GT(box().pageCount(), 0);
    EXPECT_TRUE(tools().tbtPrint->isEnabled());
}

TEST_F(PreviewWindow, ClosingWhileRenderingStopsFirstAndThenHides)
{
    list(20000);
    preview();
    waitForFirstPage();
    form->close();
    EXPECT_TRUE(form->isVisible()) << "still rendering";
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 10000));
    EXPECT_FALSE(form->busy());
    EXPECT_FALSE(layout().done());
}

TEST_F(PreviewWindow, HoldingNextPageRepeatsAndTheReleaseAddsNoStep)
{
    list(1500);
    preview();
    waitUntilDone();
    ASSERT_GT(box().pageCount(), 8);
    RepeatButton &next = *tools().tbtNextPage;
    QTest::mouseClick(&next, Qt::LeftButton);
    EXPECT_EQ(box().currentPage(), 2) << "a click is one step";

    QTest::mousePress(&next, Qt::LeftButton);
    QTest::qWait(RepeatButton::kFirstDelay / 2);
    EXPECT_EQ(box().currentPage(), 2) << "no repetition before the first delay";
    EXPECT_TRUE(QTest::qWaitFor([this] { return box().currentPage() >= 4; }, 5000));
    const int held = box().currentPage();
    QTest::mouseRelease(&next, Qt::LeftButton);
    QTest::qWait(2 * RepeatButton::kInterval);
    EXPECT_EQ(box().currentPage(), held);

    QTest::mouseClick(tools().tbtPrevPage, Qt::LeftButton);
    EXPECT_EQ(box().currentPage(), held - 1) << "a click after a repetition is a step again";
}

TEST_F(PreviewWindow, TheToolbarsLookFollowsTheSplitter)
{
    list(5);
    preview();
    waitUntilDone();
    form->showNormal();
    form->resize(900, 700);
    QSplitterHandle &handle = *form->Splitter1->handle(1);
    auto dragTo = [&](int height) {
        const QPoint grip(handle.width() / 2, handle.height() / 2);
        QTest::mousePress(&handle, Qt::LeftButton, {}, grip);
        const QPoint to = grip + QPoint(0, height - form->Splitter1->sizes().value(0));
        QTest::mouseMove(&handle, to);
        EXPECT_EQ(form->Splitter1->sizes().value(0), height);
        const PreviewToolBar::Look look = tools().look();
        QTest::mouseRelease(&handle, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
        // Let go, the toolbar's pane takes the height of its look.
        EXPECT_EQ(form->Splitter1->sizes().value(0), form->ToolBar1->sizeHint().height());
        return look;
    };
    using Look = PreviewToolBar::Look;
    EXPECT_EQ(tools().look(), Look::ImagesAndCaptions);
    EXPECT_EQ(dragTo(45), Look::ImagesAndCaptions);
    EXPECT_EQ(dragTo(38), Look::ImagesOnly);
    EXPECT_EQ(dragTo(50), Look::ImagesOnly);
    EXPECT_EQ(dragTo(20), Look::CaptionsOnly);
    EXPECT_EQ(dragTo(38), Look::CaptionsOnly);
    EXPECT_EQ(dragTo(44), Look::ImagesOnly);
    EXPECT_EQ(dragTo(70), Look::ImagesAndCaptions);
    for (PreviewToolBar::Look look : {Look::ImagesOnly, Look::CaptionsOnly, Look::ImagesAndCaptions}) {
        tools().setLook(look);
        form->Splitter1->setSizes({form->ToolBar1->sizeHint().height(), 600});
        QCoreApplication::processEvents();
        const QImage picture = KeepScreenshot(*form->ToolBar1, QStringLiteral("preview-toolbar-%1").arg(int(look)));
        // Every button whole on the toolbar.
        for (QToolButton *button : form->ToolBar1->findChildren<QToolButton *>())
            if (button->isVisible())
                EXPECT_TRUE(form->ToolBar1->rect().contains(button->geometry())) << button->text().toStdString();
        EXPECT_EQ(picture.height(), form->ToolBar1->height());
    }
    EXPECT_EQ(tools().tbtPrint->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_GE(tools().tbtPrint->width(), PreviewToolBar::kButtonSize.width());
    EXPECT_GE(tools().tbtPrint->height(), PreviewToolBar::kButtonSize.height());
}

TEST(PreviewCursor, ComesFromTheResourcesOrFallsBackToAStandardOne)
{
    EXPECT_EQ(PreviewCursors::Magnifier().shape(), Qt::BitmapCursor);
    EXPECT_EQ(PreviewCursors::Hand().shape(), Qt::BitmapCursor);
    EXPECT_EQ(PreviewCursors::Load(QStringLiteral(":/cursors/missing.xpm"), QPoint(0, 0), Qt::CrossCursor).shape(),
              Qt::CrossCursor);
}
} // namespace
