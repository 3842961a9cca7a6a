/*
 * Converts between T* and the signed 64-bit values that List stores, so a typed call ends in the
 * untyped one on the same node chain. The typed methods hide those of List rather than override
 * them, and inherited methods that are not redeclared still take or return plain integers. The
 * owning form adds deletion of the elements before the nodes are given back.
 */
#pragma once
// Typed forms of List, with the same representation: ListOf holds pointers it does
// not own; OwnerListOf owns its elements and deletes them.

#include <cstdint>

#include "core/base/list.h"

template <typename T>
class ListOf : public List {
public:
    ListOf() = default;
    ListOf(const ListOf& other) : List(other) {}
    ListOf(ListOf&& other) noexcept : List(static_cast<List&&>(other)) {}
    ListOf& operator=(const ListOf& other) {
        List::operator=(other);
        return *this;
    }
    ListOf& operator=(ListOf&& other) noexcept {
        List::operator=(static_cast<List&&>(other));
        return *this;
    }

    static ListOf InitCopy(const ListOf& other) { return ListOf(other); }
    static ListOf InitWithValue(T* value) {
        ListOf list;
        list.Append(value);
        return list;
    }

    void SetToValue(T* value) { List::SetToValue(ToValue(value)); }
    // The cast is needed because a T* const* does not convert implicitly to const void* const*.
    void SetFromArray(T* const* values, int count) {
        List::SetFromPointerArray(reinterpret_cast<const void* const*>(values), count);
    }
    void Append(T* value) { List::Append(ToValue(value)); }
    void Prepend(T* value) { List::Prepend(ToValue(value)); }
    bool InsertAfter(T* value, const T* after) { return List::InsertAfter(ToValue(value), ToValue(after)); }
    bool Remove(const T* value) { return List::Remove(ToValue(value)); }
    T* PopFront() { return FromValue(List::PopFront()); }

    T* GetAt(int index) const { return FromValue(List::GetAt(index)); }
    void SetAt(int index, T* value) { List::SetAt(index, ToValue(value)); }
    bool Contains(const T* value) const { return List::Contains(ToValue(value)); }
    int IndexOf(const T* value) const { return List::IndexOf(ToValue(value)); }
    T* RandomElement() const { return FromValue(List::RandomElement()); }
    // Head and Tail read through the tail node, so the list must not be empty.
    T* Head() const { return FromValue(List::Head()); }
    T* Tail() const { return FromValue(List::Tail()); }

    class const_iterator {
    public:
        explicit const_iterator(List::const_iterator it) : m_it(it) {}
        T* operator*() const { return FromValue(*m_it); }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        // Compares nodes, not values, so a null element does not end a walk early.
        bool operator!=(const const_iterator& other) const { return m_it != other.m_it; }
        bool operator==(const const_iterator& other) const { return m_it == other.m_it; }
    private:
        List::const_iterator m_it;
    };
    const_iterator begin() const { return const_iterator(List::begin()); }
    const_iterator end() const { return const_iterator(List::end()); }

    // Drops the const of T, which lets lookups take const T* while FromValue gives back a plain
    // T*.
    static int64_t ToValue(const T* value) { return int64_t(reinterpret_cast<intptr_t>(value)); }
    static T* FromValue(int64_t value) { return reinterpret_cast<T*>(intptr_t(value)); }
};

// Deletes every non-null element, head to tail, when cleared or destroyed. Removing or
// popping an element hands its ownership to the caller.
template <typename T>
class OwnerListOf : public ListOf<T> {
public:
    OwnerListOf() = default;
    OwnerListOf(const OwnerListOf&) = delete;
    OwnerListOf& operator=(const OwnerListOf&) = delete;
    // The source is left empty, so its destructor deletes nothing. Move assignment is not
    // available.
    OwnerListOf(OwnerListOf&& other) noexcept : ListOf<T>(static_cast<ListOf<T>&&>(other)) {}
    ~OwnerListOf() { DeleteElements(); }

    // Not virtual: a call through a List reference gives back the nodes without deleting the
    // elements.
    void Clear() {
        DeleteElements();
        List::Clear();
    }

private:
    // Leaves the nodes holding dead pointers, so both callers drop the chain straight after. An
    // element may stand in the list only once, or it would be deleted twice.
    void DeleteElements() {
        for (T* element : *this) delete element;
    }
};
