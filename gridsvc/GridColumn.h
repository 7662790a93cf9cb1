// What one column of a data grid shows: its field, its title and look, and what
// its footer cell shows.
#pragma once
#include <QColor>
#include <QString>

enum class FooterValueType { fvtNon, fvtSum, fvtAvg, fvtCount, fvtFieldValue, fvtStaticText };

struct ColumnFooter {
    FooterValueType valueType = FooterValueType::fvtNon;
    QString value;        // the text of a static footer
    QString fieldName;    // empty: the column's own field
    QString displayFormat;
    QColor color;         // invalid: the grid's footer colour
    QColor fontColor;     // invalid: window text
};

struct GridColumn {
    QString fieldName;
    QString title;
    QColor textColor;      // invalid: window text
    QColor titleColor;     // invalid: the grid's title colour
    QColor titleTextColor; // invalid: window text
    ColumnFooter footer;
};

enum class SortMarker { smNone = 0, smDown = 1, smUp = 2 };
