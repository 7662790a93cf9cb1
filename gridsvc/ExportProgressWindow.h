// The small borderless window that tells the user an export (or another long
// job, such as a backup) is running and how far it has come.
#pragma once
#include <QWidget>

class QProgressBar;

class ExportProgressWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kMessage = QStringLiteral("正在导出数据，请稍候......");

    // The bar runs from 0 to `recordCount`.
    explicit ExportProgressWindow(int recordCount, QWidget *parent = nullptr, const QString &message = kMessage);

    // Shows the window centred on the screen and paints it before returning,
    // since the export that follows keeps the event loop busy.
    void showNow();
    // Records written so far. The bar moves and is repainted only when the
    // percentage it shows changes, so a long export does not spend its time painting.
    void setPosition(int records);

    QProgressBar *bar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QProgressBar *m_bar;
    int m_shownPercent = -1;
};
