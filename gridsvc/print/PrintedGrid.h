// The grid as a print-out sees it: its visible columns in display order, its
// rows in their shown order, its footer row and a count of the changes to the
// data behind it. Printing reads everything through this and nothing else.
#pragma once
#include "gridsvc/FixedPoint.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <vector>

enum class PrintedFooter { None, Sum, Count, Text };

struct PrintedColumn {
    QString title;
    int width = 64;                        // on screen, in pixels
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor textColor;                      // invalid: black
    QColor color;                          // invalid: the grid's colour
    QColor titleColor;                     // invalid: the grid's title colour
    QColor titleTextColor;                 // invalid: black
    PrintedFooter footer = PrintedFooter::None;
    QString footerText;                    // what the grid's footer shows (a sum as the screen adds it)
    QColor footerColor;                    // invalid: the grid's footer colour
    QColor footerTextColor;                // invalid: black
};

struct PrintedLook {
    QFont font;          // cells, screen pixel size
    QFont titleFont;     // column titles and the print title
    QFont footerFont;
    QColor color = Qt::white;              // cells without a colour of their own
    QColor titleColor{240, 240, 240};
    QColor footerColor{240, 240, 240};
    int rowHeight = 0;   // screen pixels set for every row; 0: automatic
    int rowLines = 0;    // text lines set for every row; 0: automatic
    int screenDpiX = 96;
    int screenDpiY = 96;
};

class PrintedGrid {
public:
    virtual ~PrintedGrid() = default;
    // False once the grid or its data are gone, or the data are closed.
    virtual bool isOpen() const = 0;
    virtual std::vector<PrintedColumn> columns() const = 0;
    virtual PrintedLook look() const = 0;
    virtual int rowCount() const = 0;
    virtual int footerRowCount() const = 0;
    // A cell as the grid shows it; `column` counts the printed columns.
    virtual QString cellText(int row, int column) const = 0;
    // The number the column's sum footer adds for a row; nothing for an empty value.
    virtual std::optional<double> sumValue(int row, int column) const = 0;
    // A sum (in ten-thousandths) written as the grid's footer writes it.
    virtual QString sumText(int column, const FixedPoint::Amount &total) const = 0;
    // Grows with every change of the rows or their order.
    virtual quint64 changeCount() const = 0;
};
