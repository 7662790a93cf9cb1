// The grid's footer row, drawn cell by cell under the grid's columns.
#pragma once
#include <QWidget>

#include <functional>

class DBGrid;

class FooterBar : public QWidget {
    Q_OBJECT
public:
    explicit FooterBar(DBGrid *grid);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DBGrid *m_grid;
};
