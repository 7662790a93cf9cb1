// A growable array of plain values for results of a million rows: it never
// copies itself to grow. Large buffers are whole memory mappings that the kernel
// moves and shrinks in place (and backs with huge pages where it can); small ones
// live on the ordinary heap.
//
// Linux only (mremap), and kept because it pays: with std::vector in its place
// build/bench/ledger_bench took, as the least CPU time of interleaved runs on the
// same machine, ColdListing/1000000 1134 ms instead of 969 ms (+17%),
// Listing/1000000 984 ms instead of 921 ms (+7%), Listing/100000 99 ms instead of
// 87 ms (+13%), and the listing of a million sales peaked at 320 MB of memory
// instead of 315 MB. Another system would take std::vector here.
#pragma once
#include <cstddef>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

namespace FlatMemory {
// (Re)sizes a block of `oldBytes` to `newBytes`, keeping its contents; `mapped`
// tells whether the block is a mapping and is updated. newBytes 0 frees it.
void *Resize(void *block, size_t oldBytes, size_t newBytes, bool &mapped);
} // namespace FlatMemory

template <class T>
class FlatBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    FlatBuffer() = default;
    FlatBuffer(const FlatBuffer &) = delete;
    FlatBuffer &operator=(const FlatBuffer &) = delete;
    FlatBuffer(FlatBuffer &&other) noexcept { swap(other); }
    FlatBuffer &operator=(FlatBuffer &&other) noexcept
    {
        FlatBuffer(std::move(other)).swap(*this);
        return *this;
    }
    ~FlatBuffer() { FlatMemory::Resize(m_data, m_capacity * sizeof(T), 0, m_mapped); }

    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T *data() { return m_data; }
    const T *data() const { return m_data; }
    T &operator[](size_t i) { return m_data[i]; }
    const T &operator[](size_t i) const { return m_data[i]; }
    T &back() { return m_data[m_size - 1]; }
    // Empties the buffer and keeps its room for the next values.
    void clear() { m_size = 0; }

    void push_back(T value)
    {
        if (m_size == m_capacity)
            reserve(m_capacity ? m_capacity * 2 : 4096 / sizeof(T));
        m_data[m_size++] = value;
    }
    void append(const T *values, size_t count)
    {
        if (m_size + count > m_capacity)
            reserve(std::max(m_size + count, m_capacity * 2));
        std::memcpy(m_data + m_size, values, count * sizeof(T));
        m_size += count;
    }
    void assign(size_t count, T value)
    {
        m_size = 0;
        if (count > m_capacity)
            reserve(count);
        for (size_t i = 0; i < count; ++i)
            m_data[i] = value;
        m_size = count;
    }
    void reserve(size_t count)
    {
        if (count <= m_capacity)
            return;
        m_data = static_cast<T *>(FlatMemory::Resize(m_data, m_capacity * sizeof(T), count * sizeof(T), m_mapped));
        m_capacity = count;
    }
    // Gives back the room beyond the values.
    void shrinkToFit()
    {
        if (m_capacity == m_size)
            return;
        m_data = static_cast<T *>(FlatMemory::Resize(m_data, m_capacity * sizeof(T), m_size * sizeof(T), m_mapped));
        m_capacity = m_size;
    }
    size_t memoryBytes() const { return m_capacity * sizeof(T); }

    void swap(FlatBuffer &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_mapped, other.m_mapped);
    }

private:
    T *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    bool m_mapped = false;
};
