#include "gridsvc/sheet/XlsxSheet.h"

#include "platform/AppError.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/statvfs.h>
#include <xlsxwriter.h>

namespace {
// What the workbook's other parts and the sheet's head take in the temporary folder at most.
constexpr double kRoomBesideTheRows = 4 << 20;

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The library's errors in which the system has a say: memory and files.
bool systemHasReason(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return true;
    default:
        return false;
    }
}

// The library's own text, and the system's reason behind it where there is one.
[[noreturn]] void throwLibraryError(lxw_error error, int systemError)
{
    QString text = QString::fromUtf8(lxw_strerror(error));
    if (systemError != 0 && systemHasReason(error)) {
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        text += QStringLiteral(": ") + systemReason(systemError);
    }
    throw AppError(text);
}
} // namespace

XlsxSheet::XlsxSheet(const QString &path, const QString &sheetName)
    : m_file(path), m_temporaryFolder(QFile::encodeName(QDir::tempPath()))
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_temporaryFolder.data();
    // A million rows of long texts can pass the 4 GB of a plain zip entry.
    options.use_zip64 = LXW_TRUE;
    errno = 0;
    m_workbook = workbook_new_opt(QFile::encodeName(m_file.path()).constData(), &options);
    if (!m_workbook)
        throwLibraryError(LXW_ERROR_MEMORY_MALLOC_FAILED, errno);
    const QByteArray name = sheetName.toUtf8();
    const bool nameFits = !name.isEmpty() && workbook_validate_sheet_name(m_workbook, name.constData()) == LXW_NO_ERROR;
    errno = 0;
    m_sheet = workbook_add_worksheet(m_workbook, nameFits ? name.constData() : nullptr);
    if (!m_sheet)
        throwLibraryError(LXW_ERROR_CREATING_TMPFILE, errno);
    m_dateFormat = workbook_add_format(m_workbook);
    if (!m_dateFormat)
        throwLibraryError(LXW_ERROR_MEMORY_MALLOC_FAILED, ENOMEM);
    format_set_num_format(m_dateFormat, "yyyy-mm-dd");
}

XlsxSheet::~XlsxSheet()
{
    if (!m_workbook)
        return;
    // A workbook given up is freed without its file; the library would leave the
    // temporary file of the rows open, and its room taken, until the program ends.
    if (m_sheet && m_sheet->optimize_tmpfile) {
        std::fclose(m_sheet->optimize_tmpfile);
        m_sheet->optimize_tmpfile = nullptr;
    }
    lxw_workbook_free(m_workbook);
}

void XlsxSheet::check(int error) const
{
    if (error != LXW_NO_ERROR)
        throwLibraryError(lxw_error(error), 0);
}

void XlsxSheet::setColumnWidths(const std::vector<int> &pixels)
{
    for (size_t column = 0; column < pixels.size(); ++column)
        check(worksheet_set_column_pixels(m_sheet, lxw_col_t(column), lxw_col_t(column), uint32_t(pixels[column]),
                                          nullptr));
}

void XlsxSheet::label(int row, int column, const QString &text)
{
    QStringView shown(text);
    if (shown.size() > kMaxTextLength) {
        shown = shown.first(kMaxTextLength);
        if (shown.back().isHighSurrogate())
            shown.chop(1);
        ++m_cutTexts;
    }
    // One buffer for every text: a million rows must not mean ten million allocations.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    m_utf8.resize(size_t(toUtf8.requiredSpace(shown.size())) + 1);
    char *end = toUtf8.appendToBuffer(m_utf8.data(), shown);
    *end = '\0';
    check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), m_utf8.data(), nullptr));
}

void XlsxSheet::number(int row, int column, double value)
{
    // A workbook has no infinity and no NaN: they stay readable as text.
    if (!std::isfinite(value))
        return label(row, column, QString::number(value));
    check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr));
}

void XlsxSheet::date(int row, int column, const QDate &date, const QString &text)
{
    if (date.year() < 1900)
        return label(row, column, text);
    lxw_datetime moment{date.year(), date.month(), date.day(), 0, 0, 0.0};
    check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &moment, m_dateFormat));
}

void XlsxSheet::commit()
{
    checkTemporaryRows();
    errno = 0;
    const lxw_error closed = workbook_close(m_workbook);
    const int systemError = errno;
    // Freed whatever the outcome.
    m_workbook = nullptr;
    if (closed != LXW_NO_ERROR)
        throwLibraryError(closed, systemError);
    m_file.commit();
}

// The library looks neither at its writes of the rows to their temporary file
// nor at those of the copy it makes of them when it closes the workbook: a full
// temporary folder would give a workbook with rows missing.
void XlsxSheet::checkTemporaryRows() const
{
    std::FILE *rows = m_sheet->optimize_tmpfile;
    const auto fail = [](int error) {
        throw AppError(QStringLiteral("%1 (temporary folder %2)")
                           .arg(systemReason(error), QDir::toNativeSeparators(QDir::tempPath())));
    };
    if (std::fflush(rows) != 0 || std::ferror(rows)) {
        // The reason of the write that failed is gone; one more byte brings it back.
        std::clearerr(rows);
        errno = 0;
        const bool failsAgain = std::fputc(' ', rows) == EOF || std::fflush(rows) != 0;
        fail(failsAgain && errno != 0 ? errno : EIO);
    }
    const long rowBytes = std::ftell(rows);
    struct statvfs folder;
    if (rowBytes > 0 && ::statvfs(m_temporaryFolder.constData(), &folder) == 0
        && double(folder.f_bavail) * double(folder.f_frsize) < double(rowBytes) + kRoomBesideTheRows)
        fail(ENOSPC);
}
