/*
 * Opens a BIFF stream on the temporary file's descriptor and writes its opening records; commit()
 * ends and flushes the stream, closes the device, and only then puts the file in place.
 */
#include "gridsvc/sheet/XlsSheet.h"

#include "platform/AppError.h"

XlsSheet::XlsSheet(const QString &path) : m_file(path), m_writer(m_device)
{
    // The writer gathers its records into large blocks itself.
    if (!m_device.open(m_file.handle(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw AppError(m_device.errorString());
    m_writer.bof();
    m_writer.codePage(kCodePage);
}

void XlsSheet::label(int row, int column, const QString &text)
{
    if (m_writer.label(row, column, text))
        ++m_cutTexts;
}

void XlsSheet::commit()
{
    m_writer.eof();
    m_writer.flush();
    m_device.close();
    m_file.commit();
}
