// The entry panel that floats over the ledger grid: where a sale is typed, added
// and changed. The shopkeeper can drag it aside by its background.
#pragma once
#include <QFrame>

class EntryPanel : public QFrame {
    Q_OBJECT
public:
    explicit EntryPanel(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dragging = false;
    QPoint m_grabOffset;
};
