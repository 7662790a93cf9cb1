// The grid's footer row, drawn cell by cell under the grid's columns. A text
// wider than its cell is cut off with "…" rather than clipped at both ends, and
// every cell's whole text is its tool tip.
#pragma once
#include <QWidget>

class DBGrid;

class FooterBar : public QWidget {
    Q_OBJECT
public:
    explicit FooterBar(DBGrid *grid);
    QSize sizeHint() const override;

    // The width a column needs for its footer text to show whole.
    int neededWidth(int column) const;
    // The footer text as its cell shows it: whole, or cut off with "…".
    QString shownText(int column) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int textWidth(const QString &text) const;
    QRect cellRect(int column) const;
    QRect textRoom(const QRect &cell) const;
    // The column whose footer cell is at x, or -1.
    int columnAt(int x) const;

    DBGrid *m_grid;
};
