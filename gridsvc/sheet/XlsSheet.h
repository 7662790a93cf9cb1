// The sheet as an ".xls" file: a bare worksheet stream whose texts are in code
// page 936, as spreadsheet programs have long read it.
#pragma once
#include "gridsvc/sheet/BiffWriter.h"
#include "gridsvc/sheet/PendingFile.h"
#include "gridsvc/sheet/SheetWriter.h"

#include <QFile>

class XlsSheet : public SheetWriter {
public:
    static constexpr int kCodePage = 936;
    static constexpr int kRowLimit = BiffWriter::kLastRow + 1;

    explicit XlsSheet(const QString &path);

    // The stream format has no column widths: the program opening it decides.
    void setColumnWidths(const std::vector<int> &) override {}
    void label(int row, int column, const QString &text) override;
    void number(int row, int column, double value) override { m_writer.number(row, column, value); }
    void integer(int row, int column, int64_t value) override { m_writer.integer(row, column, value); }
    // A date is the text the grid shows.
    void date(int row, int column, const QDate &, const QString &text) override { label(row, column, text); }
    void blank(int row, int column) override { m_writer.blank(row, column); }
    void commit() override;

private:
    PendingFile m_file;
    QFile m_device;
    BiffWriter m_writer;
};
