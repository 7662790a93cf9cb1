// Reads an exported workbook back with readers that share nothing with the
// program: python3-openpyxl (the system python's package) for its cells, types,
// number formats and column widths, and Gnumeric's ssconvert for its texts.
#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class OpenpyxlSheet {
public:
    enum CellType { Empty, Text, Number, Date };
    struct Cell {
        CellType type = Empty;
        QVariant value; // a date as "yyyy-MM-dd hh:mm:ss"
        QString numberFormat;
    };

    // The first sheet of the workbook; on failure error() says why and the sheet is empty.
    explicit OpenpyxlSheet(const QString &path);

    const QString &error() const { return m_error; }
    const QString &title() const { return m_title; }
    int rowCount() const { return int(m_rows.size()); }
    Cell cell(int row, int column) const;
    // The row's values as texts up to its last cell: numbers as Qt writes them,
    // dates as "yyyy-MM-dd", empty cells as "".
    QStringList rowTexts(int row) const;
    // The row's cell types, e.g. "TTNNE D" with T text, N number, D date, E empty.
    QString rowTypes(int row) const;
    // A column's width in characters as the workbook sets it; 0 when it sets none.
    double columnWidth(int column) const { return m_widths.value(column); }

private:
    QString m_error;
    QString m_title;
    std::vector<std::vector<Cell>> m_rows;
    QMap<int, double> m_widths;
};

// The workbook's first sheet as Gnumeric converts it to CSV: one list of texts a
// row. On failure, `error` says why and the result is empty.
QList<QStringList> GnumericCsv(const QString &path, QString *error);
