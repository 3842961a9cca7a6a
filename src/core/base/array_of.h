#pragma once
// ArrayOf: a growable array of plain values with a count, a capacity and an element
// pointer. Unlike std::vector its capacity is exactly what the owner asks for, so owners
// that document their growth rule (the games array) keep it. Elements are trivially
// copyable values (pointers, small records); new slots are value-initialised.

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

template <typename T>
class ArrayOf {
    static_assert(std::is_trivially_copyable_v<T>, "ArrayOf holds plain values");

public:
    ArrayOf() = default;
    explicit ArrayOf(int capacity) { SetCapacity(capacity); }
    ArrayOf(const ArrayOf&) = delete;
    ArrayOf& operator=(const ArrayOf&) = delete;
    ~ArrayOf() { std::free(m_items); }

    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    T* Items() { return m_items; }
    const T* Items() const { return m_items; }
    T& operator[](int index) { return m_items[index]; }
    const T& operator[](int index) const { return m_items[index]; }

    // Grows or shrinks the room; the count is cut to fit. New slots are value-initialised.
    void SetCapacity(int capacity) {
        if (capacity < 0) capacity = 0;
        if (capacity == m_capacity) return;
        T* items = nullptr;
        if (capacity > 0) {
            items = static_cast<T*>(std::malloc(sizeof(T) * size_t(capacity)));
            if (items == nullptr) throw std::bad_alloc();
        }
        if (m_count > capacity) m_count = capacity;
        if (m_count > 0) std::memcpy(static_cast<void*>(items), m_items, sizeof(T) * size_t(m_count));
        for (int i = m_count; i < capacity; ++i) items[i] = T();
        std::free(m_items);
        m_items = items;
        m_capacity = capacity;
    }
    // Sets the count within the capacity; slots given up are reset to T().
    void SetCount(int count) {
        if (count < 0) count = 0;
        if (count > m_capacity) SetCapacity(count);
        for (int i = count; i < m_count; ++i) m_items[i] = T();
        m_count = count;
    }
    // Appends within the capacity, growing by the caller's rule first when needed.
    void Append(const T& value) {
        if (m_count == m_capacity) SetCapacity(m_capacity < 8 ? 8 : m_capacity * 2);
        m_items[m_count++] = value;
    }
    void Clear() { SetCount(0); }

private:
    T* m_items = nullptr;
    int m_count = 0;
    int m_capacity = 0;
};
