// "导 出" of the ledger to an ".xlsx" workbook, measured side by side with the
// floor it cannot beat, libxlsxwriter alone writing the same cells (recorded
// beforehand from the same sheet), and, where LibreOffice is installed, with
// `soffice --headless --convert-to xlsx` converting the same rows from CSV.
// Counters: the library's time and the export's ratio to it, LibreOffice's
// time and the ratio to it, and the resident memory the export takes beyond
// the listed ledger (its peak, sampled).
#include "bench/LedgerOnScreen.h"
#include "gridsvc/TDBGridToExcel.h"
#include "gridsvc/sheet/SheetWriter.h"
#include "ledger/LedgerExport.h"
#include "platform/Desktop.h"
#include "platform/MessageBoxes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#include <vector>
#include <xlsxwriter.h>

namespace {
// A sheet's cells as the export hands them to its writer, kept compactly.
class RecordedSheet : public SheetWriter {
public:
    enum Kind : uint8_t { Text, Number, Date };
    struct Cell {
        uint32_t row;
        uint16_t column;
        Kind kind;
        double number;  // or the date as yyyymmdd
        size_t text;    // offset of the NUL-terminated UTF-8 text
    };

    void setColumnWidths(const std::vector<int> &pixels) override { widths = pixels; }
    void label(int row, int column, const QString &text) override
    {
        cells.push_back({uint32_t(row), uint16_t(column), Text, 0, texts.size()});
        const QByteArray utf8 = text.toUtf8();
        texts.insert(texts.end(), utf8.begin(), utf8.end());
        texts.push_back('\0');
    }
    void number(int row, int column, double value) override
    {
        cells.push_back({uint32_t(row), uint16_t(column), Number, value, 0});
    }
    void integer(int row, int column, int64_t value) override { number(row, column, double(value)); }
    void date(int row, int column, const QDate &date, const QString &) override
    {
        cells.push_back({uint32_t(row), uint16_t(column), Date, double(date.year() * 10000 + date.month() * 100 + date.day()), 0});
    }
    void blank(int, int) override {}
    void commit() override {}

    std::vector<int> widths;
    std::vector<Cell> cells;
    std::vector<char> texts;
};

// libxlsxwriter alone, with the export's options, writing the recorded cells.
double libraryAlone(const RecordedSheet &sheet, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *page = workbook_add_worksheet(book, "销售统计报表");
    lxw_format *dates = workbook_add_format(book);
    format_set_num_format(dates, "yyyy-mm-dd");
    for (size_t column = 0; column < sheet.widths.size(); ++column)
        worksheet_set_column_pixels(page, lxw_col_t(column), lxw_col_t(column), uint32_t(sheet.widths[column]), nullptr);
    for (const RecordedSheet::Cell &cell : sheet.cells) {
        switch (cell.kind) {
        case RecordedSheet::Text:
            worksheet_write_string(page, cell.row, cell.column, sheet.texts.data() + cell.text, nullptr);
            break;
        case RecordedSheet::Number:
            worksheet_write_number(page, cell.row, cell.column, cell.number, nullptr);
            break;
        case RecordedSheet::Date: {
            const int day = int(cell.number);
            lxw_datetime moment{day / 10000, day / 100 % 100, day % 100, 0, 0, 0.0};
            worksheet_write_datetime(page, cell.row, cell.column, &moment, dates);
            break;
        }
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

// The same rows as CSV, converted by LibreOffice; -1 without soffice.
double libreOffice(const RecordedSheet &sheet, const QString &folder)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return -1;
    const QString csv = folder + QStringLiteral("/ledger.csv");
    {
        QFile file(csv);
        file.open(QIODevice::WriteOnly);
        QByteArray line;
        uint32_t row = 0;
        int column = 0;
        for (const RecordedSheet::Cell &cell : sheet.cells) {
            for (; row < cell.row; ++row, column = 0) {
                file.write(line + '\n');
                line.clear();
            }
            for (; column < cell.column; ++column)
                line += ',';
            if (cell.kind == RecordedSheet::Text)
                line += '"' + QByteArray(sheet.texts.data() + cell.text).replace('"', "\"\"") + '"';
            else if (cell.kind == RecordedSheet::Number)
                line += QByteArray::number(cell.number, 'g', 17);
            else
                line += QDate::fromString(QString::number(int(cell.number)), QStringLiteral("yyyyMMdd"))
                            .toString(Qt::ISODate)
                            .toLatin1();
        }
        file.write(line + '\n');
    }
    QElapsedTimer timer;
    timer.start();
    QProcess office;
    // Comma-separated, double quotes, UTF-8, from line 1.
    office.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76,1"),
                           QStringLiteral("--convert-to"), QStringLiteral("xlsx"), QStringLiteral("--outdir"), folder,
                           csv});
    if (!office.waitForFinished(-1) || office.exitCode() != 0 || !QFile::exists(folder + "/ledger.xlsx"))
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

// The highest resident memory while it lives, sampled every few milliseconds.
class MemoryPeak {
public:
    MemoryPeak() : m_sampler([this] {
        while (!m_done) {
            m_peak = std::max(m_peak.load(), ResidentMegabytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    })
    {
    }
    double stop()
    {
        m_done = true;
        m_sampler.join();
        return std::max(m_peak.load(), ResidentMegabytes());
    }

private:
    std::atomic<bool> m_done{false};
    std::atomic<double> m_peak{0};
    std::thread m_sampler;
};

void ExportWorkbook(benchmark::State &state)
{
    const int sales = int(state.range(0));
    LedgerOnScreen screen(sales);
    // Replace the file of the previous round without asking, and open nothing.
    MessageBoxes::SetAnswerer([](const MessageBoxRequest &) { return QMessageBox::Yes; });
    Desktop::SetOpener([](const QUrl &) {});
    QTemporaryDir folder;
    TDBGridToExcel exporter;
    exporter.setTitleName(QString::fromUtf8(LedgerExport::kTitle));
    exporter.setUserName(MessageBoxes::kAppTitle);
    exporter.setDBGrid(&screen.grid);
    exporter.setFileName(folder.filePath(QStringLiteral("ledger.xlsx")));

    RecordedSheet recorded;
    LedgerExport::SheetOf(screen.ledger).writeTo(recorded, {});
    double exported = 0;
    double library = 0;
    double aboveLedger = 0;
    for (auto _ : state) {
        const double ledgerListed = ResidentMegabytes();
        MemoryPeak peak;
        QElapsedTimer timer;
        timer.start();
        exporter.ExportGrid();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        exported += seconds;
        const double highest = peak.stop();
        aboveLedger = std::max(aboveLedger, highest - std::min(highest, ledgerListed));
        library += libraryAlone(recorded, folder.filePath(QStringLiteral("library.xlsx")));
    }
    state.counters["library_s"] = library / double(state.iterations());
    state.counters["export_per_library"] = exported / library;
    state.counters["rss_above_ledger_MB"] = aboveLedger;
    state.counters["file_MB"] = double(QFileInfo(exporter.fileName()).size()) / 1e6;
    if (sales <= 65000) {
        const double office = libreOffice(recorded, folder.path());
        state.counters["soffice_s"] = office;
        state.counters["export_per_soffice"] = office > 0 ? exported / double(state.iterations()) / office : 0;
    }
    MessageBoxes::SetAnswerer(nullptr);
    Desktop::SetOpener(nullptr);
}

BENCHMARK(ExportWorkbook)->ArgName("sales")->Arg(65000)->Arg(1000000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kSecond);
} // namespace
