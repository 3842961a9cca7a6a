#pragma once
// List: an ordered list of pointer-sized values held as a pointer to the tail of a
// circular singly-linked chain of nodes from the calling thread's pool (null is the
// empty list, the head is the tail's next). Values are compared as signed 64-bit
// integers. Operations with a precondition (a non-empty list, a valid index) do not
// check it; callers test first. A list is used by one thread at a time.

#include <cstdint>

#include "core/base/list_node_pool.h"

class List {
public:
    List() = default;
    List(const List& other);  // as InitCopy
    List(List&& other) noexcept : m_tail(other.m_tail) { other.m_tail = nullptr; }
    List& operator=(const List& other);  // as Assign
    List& operator=(List&& other) noexcept;
    ~List() { ListNodePool::GiveBackChain(m_tail); }

    static List InitWithValue(int64_t value);
    static List InitCopy(const List& other) { return List(other); }

    // --- Building and giving back ---
    void Clear();
    void SetToValue(int64_t value);
    void SetFromIntArray(const int* values, int count);
    void SetFromPointerArray(const void* const* values, int count);
    void SetFromValues(const int64_t* values, int count);
    void Assign(const List& other);

    // --- Adding ---
    void Append(int64_t value);
    void Prepend(int64_t value);
    void AppendList(const List& other);
    void AppendUnique(const List& other);
    void Splice(List& other);
    bool InsertAfter(int64_t value, int64_t after);
    bool InsertSorted(int64_t value);
    void InsertSortedList(const List& other);
    void Sort();
    void Reverse();

    // --- Removing ---
    bool Remove(int64_t value);
    void RemoveAt(int index);
    bool RemoveList(const List& other);
    bool RemoveSorted(int64_t value);
    int64_t PopFront();

    // --- Queries ---
    bool IsEmpty() const { return m_tail == nullptr; }
    int Count() const;
    // min(count, n + 1), 1 when n <= 0, 0 for the empty list.
    int CountUpTo(int n) const;
    int64_t GetAt(int index) const;
    void SetAt(int index, int64_t value);
    bool Contains(int64_t value) const { return FindNode(value) != nullptr; }
    // 1-based position of the first node holding the value; 0 when absent.
    int IndexOf(int64_t value) const;
    int CountValue(int64_t value) const;
    bool IsEqual(const List& other) const;
    bool IsSameSet(const List& other) const;
    bool IsNonDecreasing() const;
    bool IsIncreasing() const;
    bool HasNoDuplicates() const;
    int64_t Minimum() const;
    // Uniform choice drawn with ParkMillerRandomInt; a one-value list draws nothing.
    int64_t RandomElement() const;

    int64_t Head() const { return m_tail->next->value; }
    int64_t Tail() const { return m_tail->value; }
    ListRec* TailNode() const { return m_tail; }

    // Walks from the head to the tail: for (int64_t v : list).
    class const_iterator {
    public:
        const_iterator(ListRec* node, ListRec* tail) : m_node(node), m_tail(tail) {}
        int64_t operator*() const { return m_node->value; }
        const_iterator& operator++() {
            m_node = m_node == m_tail ? nullptr : m_node->next;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_node != other.m_node; }
        bool operator==(const const_iterator& other) const { return m_node == other.m_node; }
    private:
        ListRec* m_node;
        ListRec* m_tail;
    };
    const_iterator begin() const { return const_iterator(m_tail ? m_tail->next : nullptr, m_tail); }
    const_iterator end() const { return const_iterator(nullptr, m_tail); }

protected:
    template <class Value>
    void SetFromEach(int count, Value value);
    // The first node holding the value, found with the tail as sentinel; null when absent.
    ListRec* FindNode(int64_t value) const;
    // Unlinks the node after `previous` and gives it back, keeping the tail rules.
    void RemoveAfter(ListRec* previous);
    ListRec* NodeAt(int index) const;

    ListRec* m_tail = nullptr;

    friend class ListIterator;
    friend class ListPairIterator;
};

// Starts at the head; Step gives the current value and moves on, and after the tail
// the current node becomes null.
class ListIterator {
public:
    explicit ListIterator(const List& list)
        : m_tail(&list.m_tail), m_current(list.m_tail ? list.m_tail->next : nullptr) {}
    bool IsDone() const { return m_current == nullptr; }
    int64_t Current() const { return m_current->value; }
    int64_t Step() {
        int64_t value = m_current->value;
        m_current = m_current == *m_tail ? nullptr : m_current->next;
        return value;
    }
    // Step with the end test: false when the walk is over.
    bool Next(int64_t& value) {
        if (m_current == nullptr) return false;
        value = Step();
        return true;
    }
    int64_t PeekNext() const;
    int64_t PeekSecondNext() const;
    void SwapWithNext();

private:
    ListRec* const* m_tail;
    ListRec* m_current;
};

// Every pair of values in list order: (1st, 2nd), (1st, 3rd), ..., (2nd, 3rd), ...
class ListPairIterator {
public:
    ListPairIterator() = default;
    explicit ListPairIterator(const List& list) { Init(list); }
    void Init(const List& list);
    bool Next(int64_t& first, int64_t& second);

private:
    ListRec* const* m_tail = nullptr;
    ListRec* m_first = nullptr;
    ListRec* m_second = nullptr;
};

// Sorts two parallel arrays by the keys, descending when `descending` is 1, applying
// every exchange to both; among equal keys the first found goes in front.
void SelectionSortPairs(int* values, int* keys, int count, int descending);
