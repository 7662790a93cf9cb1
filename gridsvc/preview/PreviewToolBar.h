// The preview window's toolbar: print, printer settings, the zoom menu, the
// previous and next page (held down, they repeat), stop and close. Its look
// follows the height the user drags it to: images with captions, images only,
// or captions only.
#pragma once
#include <QToolBar>
#include <array>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;
class RepeatButton;

class PreviewToolBar : public QToolBar {
    Q_OBJECT
public:
    enum class Look { ImagesAndCaptions, ImagesOnly, CaptionsOnly };
    static constexpr QSize kButtonSize{39, 38};

    explicit PreviewToolBar(QWidget *parent = nullptr);

    QToolButton *tbtPrint;               // 打印
    QToolButton *tbtPrinterSetupDialog;  // 打印设置
    QToolButton *tbtScale;               // 缩放: opens the zoom menu
    RepeatButton *tbtPrevPage;           // 上一页
    RepeatButton *tbtNextPage;           // 下一页
    QToolButton *tbStop;                 // 停止
    QToolButton *tbClose;                // 关闭
    QMenu *ZoomMenu;
    // One item per zoom mode, in the modes' order.
    std::array<QAction *, 10> zoomItems{};

    Look look() const { return m_look; }
    void setLook(Look look);
    // The look for a toolbar dragged to `height` pixels, from the look it has.
    static Look LookFor(Look current, int height);
    // The user dragged the toolbar to this height.
    void followHeight(int height);
    // Marks the zoom menu's item of the mode.
    void markZoom(int mode);

signals:
    void zoomChosen(int mode);

private:
    template <class Button = QToolButton>
    Button *addButton(const char *name, const QString &caption, const QString &hint, const QIcon &icon);

    std::vector<QToolButton *> m_buttons;
    QActionGroup *m_zoomGroup;
    Look m_look = Look::ImagesAndCaptions;
};
