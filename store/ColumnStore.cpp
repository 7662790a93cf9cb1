/*
 * Holds one result column in whichever typed array its values need, with nulls kept apart in a bit
 * set of one bit per row. The first non-null value picks the kind. A later value of another kind
 * widens the column, from integer to real and from integer or real to text, converting the rows
 * already stored; it never narrows. Texts share one byte arena as a length prefix plus bytes,
 * found by 32-bit offsets. Readers convert on demand, and finishFetch calls shrinkToFit on each
 * buffer and checks the invariants.
 */
#include "store/ColumnStore.h"

#include "platform/NumberText.h"
#include "store/DatabaseError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
// Folds ASCII letters only; UTF-8 bytes above 127 pass unchanged.
char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }

int compareFolded(std::string_view a, std::string_view b)
{
    // Bytes compare as unsigned after folding; a prefix sorts first, so "ab" precedes "ABC".
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(foldCase(a[i]));
        const auto y = static_cast<unsigned char>(foldCase(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string numberText(double value) { return NumberText::FromDouble(value).toStdString(); }
} // namespace

void ColumnStore::addPlaceholder()
{
    // Gives the active array its entry for the new row before a put function writes it; an unset
    // column has no array, since becomeTyped later sizes one from m_rows.
    switch (m_storage) {
    case Storage::Real: m_reals.push_back(0); break;
    case Storage::Integer: m_integers.push_back(0); break;
    case Storage::Text: m_textOffsets.push_back(0); break;
    case Storage::Unset: break;
    }
}

void ColumnStore::append(const CellValue &cell)
{
    using Type = CellValue::Type;
    // The row is counted before any put function runs, which becomeTyped relies on when it sizes
    // an array to m_rows.
    const uint32_t row = m_rows++;
    // A zeroed null word is added at rows 0, 64, 128 and so on, so new rows start non-null and the
    // set keeps ceil(rows/64) words.
    if ((row & 63) == 0)
        m_nullBits.push_back(0);
    // The common case: the value is of the kind the column already holds.
    if (cell.type == Type::Real && m_storage == Storage::Real) {
        m_reals.push_back(cell.real);
        return;
    }
    if (cell.type == Type::Text && m_storage == Storage::Text) {
        m_textOffsets.push_back(storeText(cell.text));
        return;
    }
    if (cell.type == Type::Integer && m_storage == Storage::Integer) {
        m_integers.push_back(cell.integer);
        return;
    }
    // Otherwise the put functions convert or widen; a null on an unset column only sets its bit.
    addPlaceholder();
    switch (cell.type) {
    case Type::Null: setNullBit(row, true); break;
    case Type::Integer: putInteger(row, cell.integer); break;
    case Type::Real: putReal(row, cell.real); break;
    case Type::Text: putText(row, cell.text); break;
    }
}

void ColumnStore::clear()
{
    m_storage = Storage::Unset;
    m_rows = 0;
    m_nullBits.clear();
    m_reals.clear();
    m_integers.clear();
    m_textOffsets.clear();
    m_arena.clear();
}

void ColumnStore::finishFetch()
{
    m_nullBits.shrinkToFit();
    m_reals.shrinkToFit();
    m_integers.shrinkToFit();
    m_textOffsets.shrinkToFit();
    m_arena.shrinkToFit();
    checkInvariants();
}

void ColumnStore::checkInvariants() const
{
    // Only the current kind's array holds entries, one per row; the arena is non-empty with a
    // leading zero byte exactly when the column holds text.
    Q_ASSERT(m_nullBits.size() == (size_t(m_rows) + 63) / 64);
    const auto rowsHeldIn = [this](Storage storage) { return m_storage == storage ? size_t(m_rows) : size_t(0); };
    Q_ASSERT(m_integers.size() == rowsHeldIn(Storage::Integer));
    Q_ASSERT(m_reals.size() == rowsHeldIn(Storage::Real));
    Q_ASSERT(m_textOffsets.size() == rowsHeldIn(Storage::Text));
    Q_ASSERT(m_storage == Storage::Text ? !m_arena.empty() && m_arena[0] == '\0' : m_arena.empty());
}

void ColumnStore::set(uint32_t row, const QVariant &value)
{
    Q_ASSERT(row < m_rows);
    setNullBit(row, false);
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        setNullBit(row, true);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        putReal(row, value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    // ULongLong is not listed here, so it falls to the default and is stored as text.
    case QMetaType::UInt:
        putInteger(row, value.toLongLong());
        break;
    default:
        // A null QString becomes an empty, non-null text; other null variants become null.
        if (value.isNull() && value.typeId() != QMetaType::QString)
            setNullBit(row, true);
        else
            putText(row, value.toString().toStdString());
    }
    checkInvariants();
}

void ColumnStore::putReal(uint32_t row, double value)
{
    if (m_storage == Storage::Unset)
        becomeTyped(Storage::Real);
    else if (m_storage == Storage::Integer)
        becomeReal();
    // A text column stays text and takes the number's text form.
    if (m_storage == Storage::Text)
        return putText(row, numberText(value));
    m_reals[row] = value;
}

void ColumnStore::putInteger(uint32_t row, int64_t value)
{
    if (m_storage == Storage::Unset)
        becomeTyped(Storage::Integer);
    switch (m_storage) {
    case Storage::Real: m_reals[row] = double(value); break;
    case Storage::Text: return putText(row, std::to_string(value));
    default: m_integers[row] = value;
    }
}

void ColumnStore::putText(uint32_t row, std::string_view utf8)
{
    if (m_storage == Storage::Unset)
        becomeTyped(Storage::Text);
    else if (m_storage != Storage::Text)
        becomeText();
    m_textOffsets[row] = storeText(utf8);
}

void ColumnStore::setNullBit(uint32_t row, bool null)
{
    const uint64_t bit = uint64_t(1) << (row & 63);
    if (null)
        m_nullBits[row >> 6] |= bit;
    else
        m_nullBits[row >> 6] &= ~bit;
}

void ColumnStore::becomeTyped(Storage storage)
{
    Q_ASSERT(m_storage == Storage::Unset);
    m_storage = storage;
    switch (storage) {
    // Arrays are zero-filled for every existing row, so earlier nulls read as 0 behind their null
    // bit.
    case Storage::Real: m_reals.assign(m_rows, 0); break;
    case Storage::Integer: m_integers.assign(m_rows, 0); break;
    case Storage::Text:
        m_textOffsets.assign(m_rows, 0);
        m_arena.assign(1, '\0'); // offset 0: the empty text
        break;
    case Storage::Unset: break;
    }
    checkInvariants();
}

void ColumnStore::becomeReal()
{
    Q_ASSERT(m_storage == Storage::Integer);
    m_reals.assign(m_rows, 0);
    for (uint32_t row = 0; row < m_rows; ++row)
        m_reals[row] = double(m_integers[row]);
    m_integers = FlatBuffer<int64_t>();
    m_storage = Storage::Real;
    checkInvariants();
}

void ColumnStore::becomeText()
{
    Q_ASSERT(m_storage == Storage::Integer || m_storage == Storage::Real);
    // Texts are built before becomeTyped resets the offsets and arena; null rows keep an empty
    // text, stored at offset 0.
    std::vector<std::string> texts(m_rows);
    for (uint32_t row = 0; row < m_rows; ++row)
        if (!isNull(row))
            texts[row] = m_storage == Storage::Real ? numberText(m_reals[row]) : std::to_string(m_integers[row]);
    m_reals = FlatBuffer<double>();
    m_integers = FlatBuffer<int64_t>();
    m_storage = Storage::Unset;
    becomeTyped(Storage::Text);
    for (uint32_t row = 0; row < m_rows; ++row)
        m_textOffsets[row] = storeText(texts[row]);
}

uint32_t ColumnStore::storeText(std::string_view utf8)
{
    // All empty texts share offset 0, whose zero byte reads back as length 0.
    if (utf8.empty())
        return 0;
    const size_t offset = m_arena.size();
    // Offsets are 32-bit, so the arena must stay within UINT32_MAX, counting up to five prefix
    // bytes.
    if (offset + utf8.size() + 5 > UINT32_MAX)
        throw DatabaseError(QStringLiteral("Result too large to hold in memory"));
    // Length as a base-128 varint, then the bytes.
    if (utf8.size() < 0x80) {
        const char length = char(utf8.size());
        m_arena.append(&length, 1);
    } else {
        char prefix[8];
        int prefixLength = 0;
        size_t length = utf8.size();
        // Seven bits go in each byte, low bits first, with the high bit set on every byte but the
        // last; 300 becomes 0xAC 0x02.
        do {
            prefix[prefixLength] = char(length & 0x7f);
            length >>= 7;
            if (length)
                prefix[prefixLength] = char(prefix[prefixLength] | 0x80);
            ++prefixLength;
        } while (length);
        m_arena.append(prefix, size_t(prefixLength));
    }
    m_arena.append(utf8.data(), utf8.size());
    return uint32_t(offset);
}

std::string_view ColumnStore::textAt(uint32_t row) const
{
    const char *p = m_arena.data() + m_textOffsets[row];
    size_t length = 0;
    int shift = 0;
    unsigned char byte;
    // Decoding reverses it: 0xAC 0x02 gives 44 + 2 × 128 = 300, and the text follows the last
    // prefix byte.
    do {
        byte = static_cast<unsigned char>(*p++);
        length |= size_t(byte & 0x7f) << shift;
        shift += 7;
    } while (byte & 0x80);
    return {p, length};
}

QVariant ColumnStore::value(uint32_t row) const
{
    if (isNull(row))
        return {};
    switch (m_storage) {
    case Storage::Real: return m_reals[row];
    case Storage::Integer: return qlonglong(m_integers[row]);
    case Storage::Text: {
        const auto text = textAt(row);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case Storage::Unset: break;
    }
    return {};
}

double ColumnStore::number(uint32_t row) const
{
    if (isNull(row))
        return 0;
    switch (m_storage) {
    case Storage::Real: return m_reals[row];
    case Storage::Integer: return double(m_integers[row]);
    // Text that does not parse as a number reads as 0.
    case Storage::Text: return NumberText::ToDouble(value(row).toString()).value_or(0);
    case Storage::Unset: break;
    }
    return 0;
}

int64_t ColumnStore::integer(uint32_t row) const
{
    if (isNull(row))
        return 0;
    if (m_storage == Storage::Integer)
        return m_integers[row];
    if (m_storage == Storage::Text) {
        bool whole = false;
        // Whole-number text is parsed directly, keeping integers beyond a double's exact range
        // precise.
        const qint64 value = text(row).trimmed().toLongLong(&whole);
        if (whole)
            return value;
    }
    // Reals and other text go through number(); NaN gives 0, out-of-range values clamp, and
    // fractions truncate toward zero, so -2.7 gives -2.
    const double value = number(row);
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double past the range.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return std::numeric_limits<int64_t>::max();
    // -2^63 itself is exact and passes to the cast.
    if (value < -kLimit)
        return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

QString ColumnStore::text(uint32_t row) const
{
    if (isNull(row))
        return {};
    switch (m_storage) {
    case Storage::Real: return NumberText::FromDouble(m_reals[row]);
    case Storage::Integer: return QString::number(m_integers[row]);
    default: return value(row).toString();
    }
}

int ColumnStore::compare(uint32_t a, uint32_t b) const
{
    const bool nullA = isNull(a), nullB = isNull(b);
    // Nulls are equal to each other and sort before any value.
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    switch (m_storage) {
    // Comparing with < alone makes a NaN equal to any value.
    case Storage::Real: return m_reals[a] < m_reals[b] ? -1 : (m_reals[b] < m_reals[a] ? 1 : 0);
    case Storage::Integer: return m_integers[a] < m_integers[b] ? -1 : (m_integers[b] < m_integers[a] ? 1 : 0);
    case Storage::Text: return compareFolded(textAt(a), textAt(b));
    case Storage::Unset: break;
    }
    return 0;
}

size_t ColumnStore::memoryBytes() const
{
    return m_nullBits.memoryBytes() + m_reals.memoryBytes() + m_integers.memoryBytes()
        + m_textOffsets.memoryBytes() + m_arena.memoryBytes();
}
