// One column of a fetched result, held compactly: numbers in a flat array, texts
// length-prefixed in one arena, nulls as bits.
//
// What holds between calls (checked where the storage changes and once a fetch
// is done, never per value):
// - The null bits cover every row; a null row keeps a slot whose value is 0 or "".
// - The storage only widens, so that no value read so far changes its meaning:
//     Unset    nothing but nulls so far; no array holds a row.
//     Integer  every row has a slot in the integers.
//     Real     every row has a slot in the reals; integers became doubles.
//     Text     every row has an offset into the arena, whose offset 0 is the
//              empty text; numbers became their text in the general format.
//   A column takes the storage of its first value and moves up the list
//   (Unset, Integer, Real, Text) when a value does not fit; only clear() goes
//   back to Unset. The arrays of the other storages hold nothing.
#pragma once
#include "store/Engine.h"
#include "store/FlatBuffer.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <string_view>

class ColumnStore {
public:
    // In the order a column widens.
    enum class Storage { Unset, Integer, Real, Text };

    // Appends one value of a fetched row.
    void append(const CellValue &cell);
    // Replaces a row's value (null, a number or a text); the row must exist.
    void set(uint32_t row, const QVariant &value);

    uint32_t size() const { return m_rows; }
    Storage storage() const { return m_storage; }
    bool isNull(uint32_t row) const { return (m_nullBits[row >> 6] >> (row & 63)) & 1; }
    QVariant value(uint32_t row) const;
    // The number in the row; a null is 0 and a text is read as a number when it is one.
    double number(uint32_t row) const;
    // The whole number in the row: integers as stored, reals and number texts
    // without their fraction (saturated at the ends of the range); otherwise 0.
    int64_t integer(uint32_t row) const;
    // The row's value as text: numbers in the general format, a null as "".
    QString text(uint32_t row) const;

    // Orders two rows: nulls first, then numbers by value and texts by character,
    // letter case ignored.
    int compare(uint32_t a, uint32_t b) const;

    size_t memoryBytes() const;

    // Gives back the room that growing left over, once every row is in.
    void finishFetch();
    // Empties the column, keeping its buffers for the next result.
    void clear();

private:
    void addPlaceholder();
    void putReal(uint32_t row, double value);
    void putInteger(uint32_t row, int64_t value);
    void putText(uint32_t row, std::string_view utf8);
    void setNullBit(uint32_t row, bool null);
    void becomeTyped(Storage storage);
    void becomeReal();
    void becomeText();
    uint32_t storeText(std::string_view utf8);
    void checkInvariants() const;
    std::string_view textAt(uint32_t row) const;

    Storage m_storage = Storage::Unset;
    uint32_t m_rows = 0;
    FlatBuffer<uint64_t> m_nullBits;
    FlatBuffer<double> m_reals;
    FlatBuffer<int64_t> m_integers;
    FlatBuffer<uint32_t> m_textOffsets;
    FlatBuffer<char> m_arena;
};
