// The preview window driven as the shopkeeper drives it: it opens with the first
// page, counts pages as they come, enables its buttons by state, zooms, stops
// and closes, and changes its toolbar's look with the splitter.
#include "tests/gridsvc/preview/PreviewFixture.h"

#include "gridsvc/preview/PreviewCursors.h"
#include "gridsvc/preview/RepeatButton.h"
#include "gridsvc/preview/TDrawPanel.h"
#include "gridsvc/print/PrintLayout.h"

#include "tests/support/Screenshot.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace {
// Checks the preview window from the outside: when it appears, how its page count and status line
// follow the layout, and which toolbar buttons are enabled in each state. It also covers the zoom
// menu, stopping by Escape, by the stop button or by closing, and the toolbar's look as the
// splitter is dragged. Each test calls list to fill the grid and preview to start laying out
// pages, then waits with waitUntilDone or waitForFirstPage. It then reads the window through the
// fixture's box(), tools(), layout() and status(). Seen keeps the window's state at each
// OnPrinterPreviewChanged signal, so the order of events during the layout can be checked
// afterwards.
class PreviewWindow : public PreviewFixture {
protected:
    struct Seen {
        int pages;
        bool rendering;
        bool shown;
    };
};

TEST_F(PreviewWindow, OpensWithTheFirstPageAndCountsThePagesAsTheyFinish)
{
    // 3000 rows make many pages, so the first page is ready long before the last.
    list(3000);
    std::vector<Seen> seen;
    // Records the page count, the rendering flag and the window's visibility at every change
    // signal.
    QObject::connect(&box(), &TPreviewBox::OnPrinterPreviewChanged, form.get(), [&] {
        seen.push_back({box().pageCount(), box().printer().rendering(), form->isVisible()});
    });
    QSignalSpy opened(&box(), &TPreviewBox::OnOpenPreviewer);
    preview();
    // Right after preview starts, the window is still hidden.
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
    // The page count never decreases from one signal to the next.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i].pages, seen[i - 1].pages);
    EXPECT_EQ(box().pageCount(), pages);
    EXPECT_EQ(status(), QStringLiteral("第 1 页 共 %1 页").arg(pages));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("预览 - 列表信息"));
    // The window opens maximized and is not modal.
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
    // The stop button is the only one without a hint.
    EXPECT_EQ(hints, (QStringList{"Print", "Printer setup", "Scale", "Previous page", "Next page", "", "Close preview"}));
}

TEST_F(PreviewWindow, APrintOutThatCannotBeLaidOutSaysWhyAndOpensNoWindow)
{
    list(5);
    for (int column = 0; column < grid.columnCount(); ++column)
        grid.setColumnVisible(column, false);
    preview();
    waitUntilDone();
    // Hiding every column leaves nothing to print. The only warning raised is kNoColumn, and no
    // page is kept.
    EXPECT_EQ(warnings, std::vector<QString>{PrintRefusal::kNoColumn});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(box().pageCount(), 0);
}

TEST_F(PreviewWindow, AOnePagePrintOutOpensTheWindowWhenItEnds)
{
    list(5);
    bool doneWhenOpened = false;
    // With a single page, the window opens only once the layout is done. In the many-page case it
    // opens with the first page instead.
    QObject::connect(&box(), &TPreviewBox::OnOpenPreviewer, form.get(), [&] { doneWhenOpened = layout().done(); });
    preview();
    waitUntilDone();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(doneWhenOpened);
    EXPECT_EQ(status(), QStringLiteral("第 1 页 共 1 页"));
}

// The enabled state of six buttons (all but the zoom button), compared as one value so that a
// failure prints all six through PrintTo.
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
    // Before any print-out, only Close is enabled.
    EXPECT_EQ(enabled(), (Enabled{false, false, false, false, false, true})) << "before any print-out";
    list(400);
    preview();
    // While rendering, Stop is the only enabled button; even Close is disabled.
    EXPECT_EQ(enabled(), (Enabled{false, false, false, false, true, false})) << "rendering";
    waitUntilDone();
    const int pages = box().pageCount();
    ASSERT_GE(pages, 3);
    // On the first page, Previous and Stop are disabled.
    EXPECT_EQ(enabled(), (Enabled{true, true, false, true, false, true})) << "first page";
    box().SetCurrentPage(2);
    EXPECT_EQ(enabled(), (Enabled{true, true, true, true, false, true})) << "a middle page";
    EXPECT_EQ(status(), QStringLiteral("第 2 页 共 %1 页").arg(pages));
    // A page past the end is clamped to the last page, as the status line shows with the total in
    // both places.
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
    // Ten modes in mode order 0 to 9: eight fixed percentages, then page width, then the whole
    // page.
    EXPECT_EQ(captions, (QStringList{"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%", "页宽度", "全部页面"}));
    // Item 9, the whole page, is checked when the window opens.
    EXPECT_TRUE(tools().zoomItems[9]->isChecked());
    EXPECT_EQ(tools().tbtScale->menu(), &menu);

    // Triggering item 2 switches to 150 % and moves the check mark. It also lays the page out as
    // PreviewZoom::Of computes it for the current view and device.
    tools().zoomItems[2]->trigger();
    EXPECT_EQ(box().zoomMode(), 2);
    EXPECT_TRUE(tools().zoomItems[2]->isChecked());
    EXPECT_FALSE(tools().zoomItems[9]->isChecked());
    EXPECT_EQ(box().pageRect(), PreviewZoom::Of(2, box().view(), layout().device()).page);
    EXPECT_EQ(box().pagePanel()->size(), box().pageRect().size());
    // The drop shadow: 4 pixels right of and below the page.
    EXPECT_EQ(box().shadowPanel()->geometry(), box().pagePanel()->geometry().translated(4, 4));
}

TEST_F(PreviewWindow, EscapeStopsTheLayoutAndKeepsItsPagesThenClosesTheWindow)
{
    // 20000 rows take long enough that Escape arrives while the layout is still running.
    list(20000);
    preview();
    waitForFirstPage();
    // The first Escape only stops the layout. The window stays open with the pages finished so
    // far, and Stop becomes disabled.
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

    // With nothing rendering, a second Escape closes the window, and the kept pages remain.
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
    // close() during rendering first stops the layout. The window hides only after rendering ends,
    // here within ten seconds, and it is not busy afterwards.
    form->close();
    EXPECT_TRUE(form->isVisible()) << "still rendering";
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 10000));
    EXPECT_FALSE(form->busy());
    EXPECT_FALSE(layout().done());
}

TEST_F(PreviewWindow, TheToolbarsLookFollowsTheSplitter)
{
    list(5);
    preview();
    waitUntilDone();
    form->showNormal();
    form->resize(900, 700);
    // Handle 1 is the one between the toolbar pane and the pane below it.
    QSplitterHandle &handle = *form->Splitter1->handle(1);
    auto dragTo = [&](int height) {
        const QPoint grip(handle.width() / 2, handle.height() / 2);
        QTest::mousePress(&handle, Qt::LeftButton, {}, grip);
        // Moves the handle by the difference between the target height and the pane's current
        // height.
        const QPoint to = grip + QPoint(0, height - form->Splitter1->sizes().value(0));
        QTest::mouseMove(&handle, to);
        // During the drag, the pane follows the mouse exactly.
        EXPECT_EQ(form->Splitter1->sizes().value(0), height);
        // The look is read before the release, because releasing snaps the pane to the look's own
        // height.
        const PreviewToolBar::Look look = tools().look();
        QTest::mouseRelease(&handle, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
        // Let go, the toolbar's pane takes the height of its look.
        EXPECT_EQ(form->Splitter1->sizes().value(0), form->ToolBar1->sizeHint().height());
        return look;
    };
    using Look = PreviewToolBar::Look;
    EXPECT_EQ(tools().look(), Look::ImagesAndCaptions);
    // The look changes only when the height leaves the band of the current look, so the same 38
    // gives different looks by path. From images with captions it turns to images only, while from
    // captions only it stays. 44 then leaves the captions-only band and 70 leaves the images-only
    // band.
    EXPECT_EQ(dragTo(45), Look::ImagesAndCaptions);
    EXPECT_EQ(dragTo(38), Look::ImagesOnly);
    EXPECT_EQ(dragTo(50), Look::ImagesOnly);
    EXPECT_EQ(dragTo(20), Look::CaptionsOnly);
    EXPECT_EQ(dragTo(38), Look::CaptionsOnly);
    EXPECT_EQ(dragTo(44), Look::ImagesOnly);
    EXPECT_EQ(dragTo(70), Look::ImagesAndCaptions);
    // For each look, the pane is set to the toolbar's preferred height and every visible button
    // must lie whole inside the toolbar.
    for (PreviewToolBar::Look look : {Look::ImagesOnly, Look::CaptionsOnly, Look::ImagesAndCaptions}) {
        tools().setLook(look);
        form->Splitter1->setSizes({form->ToolBar1->sizeHint().height(), 600});
        QCoreApplication::processEvents();
        // int(look) numbers the screenshot files.
        const QImage picture = KeepScreenshot(*form->ToolBar1, QStringLiteral("preview-toolbar-%1").arg(int(look)));
        // Every button whole on the toolbar.
        for (QToolButton *button : form->ToolBar1->findChildren<QToolButton *>()) {
            if (button->isVisible()) {
                EXPECT_TRUE(form->ToolBar1->rect().contains(button->geometry())) << button->text().toStdString();
            }
        }
        EXPECT_EQ(picture.height(), form->ToolBar1->height());
    }
    // The loop ends on images with captions: the text sits under the icon, and the button is at
    // least kButtonSize.
    EXPECT_EQ(tools().tbtPrint->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_GE(tools().tbtPrint->width(), PreviewToolBar::kButtonSize.width());
    EXPECT_GE(tools().tbtPrint->height(), PreviewToolBar::kButtonSize.height());
}

// Cursors from the resources load as bitmap cursors. A path with no resource gives the fallback
// shape that was passed in.
TEST(PreviewCursor, ComesFromTheResourcesOrFallsBackToAStandardOne)
{
    EXPECT_EQ(PreviewCursors::Magnifier().shape(), Qt::BitmapCursor);
    EXPECT_EQ(PreviewCursors::Hand().shape(), Qt::BitmapCursor);
    EXPECT_EQ(PreviewCursors::Load(QStringLiteral(":/cursors/missing.xpm"), QPoint(0, 0), Qt::CrossCursor).shape(),
              Qt::CrossCursor);
}
} // namespace
