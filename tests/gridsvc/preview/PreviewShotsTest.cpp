// Pictures of the preview as the shopkeeper sees it, each checked for what it
// must show (kept under TALLYWICK_SHOTS for a person to look at).
#include "tests/gridsvc/preview/PreviewFixture.h"

#include "tests/support/Screenshot.h"

#include "gridsvc/preview/TDrawPanel.h"
#include "gridsvc/preview/TfPrnDBGridSetupDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Shows the preview in a 1024 × 740 window over 240 laid-out rows, saves pictures with
// KeepScreenshot, and checks each picture's pixels or the geometry of what it shows. SetUp runs
// list, preview and waitUntilDone before every test, so each test starts from the whole-page view.
// The menu and dialog tests open their popup with a click that returns only once the popup closes.
// Their checks therefore run from a single-shot timer that fires inside that loop and closes the
// popup itself.
class PreviewShots : public PreviewFixture {
protected:
    void SetUp() override
    {
        list(240);
        preview();
        waitUntilDone();
        form->showNormal();
        form->resize(1024, 740);
        QCoreApplication::processEvents();
    }

    // The page shows white paper with ink on it, and its shadow the dark grey.
    void expectPageWithShadow(const QImage &picture)
    {
        // The visible part of the page: the page panel clipped to the viewport, both in form
        // coordinates.
        const QRect page = RegionOf(*box().pagePanel(), *form) & RegionOf(*box().viewport(), *form);
        // Measured one pixel in from each edge, so the page border is not counted as ink.
        const double white = ShareOfColour(picture, page.adjusted(1, 1, -1, -1), Qt::white);
        EXPECT_GT(white, 0.6);
        EXPECT_LT(white, 0.995) << "nothing printed on the page";
        const QRect pageRect = RegionOf(*box().pagePanel(), *form);
        // A 4 × 40 strip just right of the page and 8 pixels down falls inside the drop shadow,
        // which is offset 4 pixels right and down.
        const QRect shadow(pageRect.right() + 1, pageRect.top() + 8, 4, 40);
        // The strip is checked only while it lies inside the viewport, since at 150 % the page can
        // run past its right edge.
        if (shadow.right() < RegionOf(*box().viewport(), *form).right()) {
            EXPECT_GT(ShareOfColour(picture, shadow, QColor(64, 64, 64)), 0.95);
        }
    }
};

TEST_F(PreviewShots, TheWholePage)
{
    const QImage picture = KeepScreenshot(*form, QStringLiteral("preview-whole-page"));
    expectPageWithShadow(picture);
    // The page and its 4-pixel shadow fit wholly inside the viewport.
    EXPECT_TRUE(box().viewport()->rect().contains(box().pagePanel()->geometry().adjusted(0, 0, 4, 4)));
}

TEST_F(PreviewShots, ThePageAt150Percent)
{
    box().SetZoomMode(2);
    QCoreApplication::processEvents();
    expectPageWithShadow(KeepScreenshot(*form, QStringLiteral("preview-150")));
    EXPECT_GT(box().pagePanel()->height(), box().viewport()->height());
}

TEST_F(PreviewShots, TheZoomMenuOpensUnderItsButton)
{
    QToolButton &scale = *tools().tbtScale;
    QMenu &menu = *tools().ZoomMenu;
    bool opened = false;
    // The click below opens the menu and blocks until the menu closes. The checks are therefore
    // queued 100 ms ahead, run inside that loop, and close the menu themselves.
    QTimer::singleShot(100, &menu, [&] {
        opened = QApplication::activePopupWidget() == &menu;
        // The window with the menu over it, as the shopkeeper sees them.
        QPixmap both = form->grab();
        // A popup is its own window, so form->grab() does not include it. The menu is painted over
        // the window at its own position.
        QPainter(&both).drawPixmap(form->mapFromGlobal(menu.pos()), menu.grab());
        KeepScreenshot(both, QStringLiteral("preview-zoom-menu"));
        const QImage picture = menu.grab().toImage();
        // The menu's top is at or below the button's bottom edge, with one pixel of slack.
        EXPECT_GE(menu.geometry().top(), scale.mapToGlobal(QPoint(0, scale.height())).y() - 1);
        // The last item ends inside the menu's picture, so no item is cut off.
        EXPECT_LE(menu.actionGeometry(menu.actions().last()).bottom(), picture.height());
        menu.close();
    });
    QTest::mouseClick(&scale, Qt::LeftButton);
    EXPECT_TRUE(opened);
}

TEST_F(PreviewShots, TheSettingsDialogShowsEveryControlWhole)
{
    bool shown = false;
    // As with the menu, the dialog opened by the click below is checked and rejected from this
    // timer, inside its modal loop.
    QTimer::singleShot(100, form.get(), [&] {
        auto *dialog = form->setupDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        shown = true;
        KeepScreenshot(*dialog, QStringLiteral("preview-settings"));
        for (QWidget *control : dialog->findChildren<QWidget *>()) {
            // Group boxes are skipped; only the controls inside them are measured.
            if (!control->isVisible() || control->inherits("QGroupBox"))
                continue;
            const QRect where(control->mapTo(dialog, QPoint(0, 0)), control->size());
            EXPECT_TRUE(dialog->rect().contains(where)) << control->objectName().toStdString();
            // Room for the whole caption (its access key's "&" is not shown).
            QString caption;
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                caption = button->text();
            else if (auto *label = qobject_cast<QLabel *>(control))
                caption = label->text();
            caption.remove(u'&');
            // The caption's width is measured with the control's own font.
            EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(caption))
                << caption.toStdString();
        }
        dialog->reject();
    });
    QTest::mouseClick(tools().tbtPrinterSetupDialog, Qt::LeftButton);
    EXPECT_TRUE(shown);
}
} // namespace
