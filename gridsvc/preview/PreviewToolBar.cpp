/*
 * Builds the preview toolbar: seven buttons made by addButton, and a zoom menu on the scale button
 * whose exclusive group keeps one mode checked. It also keeps a look (pictures, captions or both)
 * that setLook applies to the toolbar and every button. followHeight passes a dragged height
 * through LookFor, and setLook resizes the buttons so the toolbar's height follows at once.
 */
#include "gridsvc/preview/PreviewToolBar.h"

#include "gridsvc/preview/PreviewPictures.h"
#include "gridsvc/preview/PreviewZoom.h"
#include "gridsvc/preview/RepeatButton.h"

#include <QActionGroup>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

namespace {
Qt::ToolButtonStyle styleOf(PreviewToolBar::Look look)
{
    switch (look) {
    case PreviewToolBar::Look::ImagesAndCaptions: return Qt::ToolButtonTextUnderIcon;
    case PreviewToolBar::Look::ImagesOnly: return Qt::ToolButtonIconOnly;
    case PreviewToolBar::Look::CaptionsOnly: return Qt::ToolButtonTextOnly;
    }
    // Reached only for a value outside the enum.
    return Qt::ToolButtonTextUnderIcon;
}
} // namespace

PreviewToolBar::PreviewToolBar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("ToolBar1"));
    setIconSize(QSize(32, 32));
    setMovable(false);
    setFloatable(false);
    using PreviewPictures::Make, PreviewPictures::Picture;
    tbtPrint = addButton("tbtPrint", QStringLiteral("打印"), QStringLiteral("Print"), Make(Picture::Print));
    tbtPrinterSetupDialog = addButton("tbtPrinterSetupDialog", QStringLiteral(" 打印设置"),
                                      QStringLiteral("Printer setup"), Make(Picture::PrinterSetup));
    tbtScale = addButton("tbtScale", QStringLiteral("缩放"), QStringLiteral("Scale"), Make(Picture::Scale));
    tbtPrevPage = addButton<RepeatButton>("tbtPrevPage", QStringLiteral("上一页"), QStringLiteral("Previous page"),
                                          Make(Picture::PreviousPage));
    tbtNextPage = addButton<RepeatButton>("tbtNextPage", QStringLiteral("下一页"), QStringLiteral("Next page"),
                                          Make(Picture::NextPage));
    tbStop = addButton("tbStop", QStringLiteral("停止"), QString(), Make(Picture::Stop));
    tbClose = addButton("tbClose", QStringLiteral("关闭"), QStringLiteral("Close preview"), Make(Picture::Close));

    ZoomMenu = new QMenu(this);
    ZoomMenu->setObjectName(QStringLiteral("ZoomMenu"));
    m_zoomGroup = new QActionGroup(this);
    m_zoomGroup->setExclusive(true);
    // Items are added in mode order, so zoomItems[mode] matches the mode sent by zoomChosen;
    // kModeCount must not exceed the array's 10 slots.
    for (int mode = 0; mode < PreviewZoom::kModeCount; ++mode) {
        QAction *item = ZoomMenu->addAction(PreviewZoom::Caption(mode));
        item->setCheckable(true);
        m_zoomGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, mode] { emit zoomChosen(mode); });
        zoomItems[size_t(mode)] = item;
    }
    // Whole page is checked at the start; marking another item unchecks it through the exclusive
    // group.
    markZoom(PreviewZoom::kWholePage);
    tbtScale->setMenu(ZoomMenu);
    // A click opens the menu at once, with no separate arrow part.
    tbtScale->setPopupMode(QToolButton::InstantPopup);
    setLook(Look::ImagesAndCaptions);
}

template <class Button>
Button *PreviewToolBar::addButton(const char *name, const QString &caption, const QString &hint, const QIcon &icon)
{
    auto *button = new Button(this);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    // Like the buttons of the window's own toolbar, they leave the keyboard to the page.
    button->setFocusPolicy(Qt::NoFocus);
    addWidget(button);
    // m_buttons keeps every button so that setLook can restyle them all.
    m_buttons.push_back(button);
    return button;
}

void PreviewToolBar::markZoom(int mode)
{
    // An out-of-range mode is ignored and keeps the current mark.
    if (mode >= 0 && mode < PreviewZoom::kModeCount)
        zoomItems[size_t(mode)]->setChecked(true);
}

PreviewToolBar::Look PreviewToolBar::LookFor(Look current, int height)
{
    // Each look has a band of heights; it changes only outside it, so a toolbar
    // that has just changed its look stays in it.
    for (int step = 0; step < 2; ++step) {
        Look next = current;
        switch (current) {
        case Look::ImagesAndCaptions:
            if (height <= 41)
                next = Look::ImagesOnly;
            break;
        case Look::ImagesOnly:
            // Going up needs more than 54 px, but coming down needs 41 or less, so heights from 42
            // to 54 keep whichever look is current.
            if (height > 54)
                next = Look::ImagesAndCaptions;
            else if (height <= 24)
                next = Look::CaptionsOnly;
            break;
        case Look::CaptionsOnly:
            if (height > 40)
                next = Look::ImagesOnly;
            break;
        }
        if (next == current)
            break;
        current = next;
    }
    return current;
}

void PreviewToolBar::followHeight(int height) { setLook(LookFor(m_look, height)); }

void PreviewToolBar::setLook(Look look)
{
    m_look = look;
    setToolButtonStyle(styleOf(look));
    // Captions alone need less height than a picture.
    const QSize least = look == Look::CaptionsOnly ? QSize(kButtonSize.width(), 0) : kButtonSize;
    for (QToolButton *button : m_buttons) {
        button->setToolButtonStyle(styleOf(look));
        button->setMinimumSize(least);
    }
    // The toolbar's own size follows at once, not at the next turn of the event loop.
    layout()->invalidate();
    updateGeometry();
}
