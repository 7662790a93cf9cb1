/*
 * Builds and parses, for the tests, the record stream of a legacy sheet file: each record is a
 * 16-bit little-endian id, a 16-bit length and that many payload bytes. Builder appends one record
 * per call, giving the expected bytes for a byte-for-byte compare. Reader walks a file's records
 * once and keeps each cell under its (row, column) pair for lookup by cell or by row. Cell
 * payloads start with row, column and format index, 16 bits each, so values begin at offset 6.
 */
#include "tests/gridsvc/SheetBytes.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <cstring>

namespace SheetBytes {
namespace {
QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

QByteArray cell(int row, int column, int xf) { return le16(row) + le16(column) + le16(xf); }

quint16 at16(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}
} // namespace

Builder &Builder::record(int id, const QByteArray &data)
{
    m_bytes += le16(id) + le16(int(data.size())) + data;
    return *this;
}

Builder &Builder::bof() { return record(0x0809, le16(0) + le16(0x10) + le16(0) + le16(0)); }
Builder &Builder::codePage(int codePage) { return record(0x0042, le16(codePage)); }
Builder &Builder::eof() { return record(0x000A, {}); }
// Blank cells carry format index 0x17 where every other cell carries 0, so a byte compare checks
// it too.
Builder &Builder::blank(int row, int column) { return record(0x0201, cell(row, column, 0x17)); }

Builder &Builder::label(int row, int column, const QString &text)
{
    // Labels are GBK bytes after a 16-bit byte count (not a character count), matching code page
    // 936.
    const QByteArray gbk = QStringEncoder("GBK").encode(text);
    return record(0x0204, cell(row, column, 0) + le16(int(gbk.size())) + gbk);
}

Builder &Builder::number(int row, int column, double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian<double>(value, bytes.data());
    return record(0x0203, cell(row, column, 0) + bytes);
}

Builder &Builder::rk(int row, int column, int value)
{
    QByteArray bytes(4, '\0');
    // The integer is shifted left two bits with 2 below it: 5 is stored as 22, and Reader's shift
    // by 2 gives back 5.
    qToLittleEndian<qint32>(qint32(value * 4 + 2), bytes.data());
    return record(0x027E, cell(row, column, 0) + bytes);
}

Reader::Reader(const QByteArray &bytes)
{
    qsizetype offset = 0;
    bool bof = false;
    // A trailing fragment shorter than a header ends the loop without an end record, so the stream
    // is not well formed.
    while (offset + 4 <= bytes.size()) {
        const int id = at16(bytes, offset);
        const int length = at16(bytes, offset + 2);
        const QByteArray data = bytes.mid(offset + 4, length);
        offset += 4 + length;
        // A record cut short stops parsing before any end record can mark the stream well formed.
        if (data.size() != length)
            return;
        if (id == 0x0809) {
            // The begin record counts only as the first record, whose 8-byte payload ends at
            // offset 12.
            bof = offset == 12;
            continue;
        }
        if (id == 0x000A) {
            // The end record must close the stream exactly; any byte after it, or a missing begin,
            // leaves it not well formed.
            m_wellFormed = bof && offset == bytes.size();
            return;
        }
        // The code page is accepted but not stored.
        if (id == 0x0042)
            continue;
        Cell cell;
        switch (id) {
        case 0x0204:
            cell.kind = 'L';
            // The payload holds a byte count at offset 6, followed by that many GBK bytes from
            // offset 8.
            cell.text = QStringDecoder("GBK").decode(data.mid(8, at16(data, 6)));
            break;
        case 0x0203: {
            cell.kind = 'N';
            // Fifteen significant digits print 12.5 as '12.5' and 0.1 as '0.1', without binary
            // noise.
            cell.text = QString::number(qFromLittleEndian<double>(data.constData() + 6), 'g', 15);
            break;
        }
        case 0x027E:
            cell.kind = 'R';
            // The shift keeps the sign: -1 was stored as -2, and -2 >> 2 is -1.
            cell.text = QString::number(qFromLittleEndian<qint32>(data.constData() + 6) >> 2);
            break;
        case 0x0201:
            cell.kind = 'B';
            break;
        // Any other record id stops parsing, so such a stream is never reported well formed.
        default:
            return;
        }
        // A later record at the same row and column replaces the earlier cell.
        m_cells[{at16(data, 0), at16(data, 2)}] = cell;
    }
}

Reader::Cell Reader::cell(int row, int column) const
{
    const auto it = m_cells.find({row, column});
    // A cell never written reads as a default-constructed Cell.
    return it == m_cells.end() ? Cell{} : it->second;
}

QString Reader::kinds(int row) const
{
    QString result;
    // lower_bound at column 0 finds the row's first cell, and the walk stops at the next row. So
    // only present cells count, and gaps in the columns leave no mark.
    for (auto it = m_cells.lower_bound({row, 0}); it != m_cells.end() && it->first.first == row; ++it)
        result += QLatin1Char(it->second.kind);
    return result;
}

QStringList Reader::texts(int row) const
{
    QStringList result;
    for (auto it = m_cells.lower_bound({row, 0}); it != m_cells.end() && it->first.first == row; ++it)
        result << it->second.text;
    return result;
}

} // namespace SheetBytes
