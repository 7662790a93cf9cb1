// The look the update facility's two questions share: an icon at the upper
// left, a word-wrapped text beside it and a panel of controls along the
// bottom, with the window's height fitted to the text.
#pragma once
#include <QDialog>
#include <QStyle>

class QLabel;

class UpdateDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLabelLeft = 45;
    static constexpr int kLabelTop = 5;
    static constexpr int kLabelRightMargin = 11;

    QLabel *Label1; // the message
    QWidget *BottomPanel;

protected:
    UpdateDialog(QWidget *parent, const char *iconName, QStyle::StandardPixmap icon, int clientWidth,
                 int clientHeight, int panelHeight);
    // Shows the text (never read as markup) and fits the window's height to it.
    void setText(const QString &text);
    void showEvent(QShowEvent *event) override;

private:
    int m_panelHeight;
};
