// Writes a worksheet stream in the BIFF record format that spreadsheet programs
// open as an ".xls" file: BOF, code page, cell records, EOF. Records are gathered
// in memory and handed to the device in large blocks.
#pragma once
#include "platform/Cp936Text.h"

#include <QString>
#include <cstdint>
#include <string>

class QIODevice;

class BiffWriter {
public:
    static constexpr int kLastRow = 0xFFFF;
    // A LABEL's text must fit the record's 16-bit length beside its 8 fixed bytes.
    static constexpr size_t kMaxLabelBytes = 0xFFFF - 8;
    // The integers an RK cell holds: 30 bits in two's complement.
    static constexpr int64_t kMinRk = -(int64_t(1) << 29);
    static constexpr int64_t kMaxRk = (int64_t(1) << 29) - 1;

    // Writes to `device`, which must be open; a failed write throws AppError with
    // the device's reason.
    explicit BiffWriter(QIODevice &device);

    void bof();
    void codePage(uint16_t codePage);
    void eof();

    // Text in code page 936; a text longer than a LABEL holds is cut at a whole
    // character, and then the result is true.
    bool label(int row, int column, const QString &text);
    void number(int row, int column, double value);
    // An RK cell when the value fits its 30 bits, else a NUMBER cell.
    void integer(int row, int column, int64_t value);
    void blank(int row, int column);

    // Hands what is gathered to the device.
    void flush();

private:
    void header(uint16_t id, uint16_t length);
    void cellStart(uint16_t id, uint16_t length, int row, int column, uint16_t xf);
    void put16(uint16_t value);
    void put32(uint32_t value);
    void flushWhenFull();

    QIODevice &m_device;
    Cp936Encoder m_encoder;
    std::string m_buffer;
};
