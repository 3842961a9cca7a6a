#pragma once
// The board's observer lists: the same circular chain as List, but every node comes
// from the ordinary heap one at a time and belongs to no pool, so an observer may be
// added or removed from whichever thread constructs or destroys it.

struct SimpleListRec {
    SimpleListRec* next;
    void* value;
};

template <typename T>
class SimpleListOf {
public:
    SimpleListOf() = default;
    SimpleListOf(const SimpleListOf&) = delete;
    SimpleListOf& operator=(const SimpleListOf&) = delete;
    ~SimpleListOf() { Clear(); }

    // Appends the value unless the list holds it already; true when it was appended.
    bool Add(T* value) {
        if (Contains(value)) return false;
        SimpleListRec* node = new SimpleListRec{nullptr, value};
        if (m_tail == nullptr) {
            node->next = node;
        } else {
            node->next = m_tail->next;
            m_tail->next = node;
        }
        m_tail = node;
        return true;
    }

    // Frees the node holding the value; its predecessor becomes the tail when it was
    // the tail, and the list becomes empty when it was the only node.
    bool Remove(const T* value) {
        if (m_tail == nullptr) return false;
        SimpleListRec* previous = m_tail;
        do {
            SimpleListRec* node = previous->next;
            if (node->value == value) {
                if (node == previous) {
                    m_tail = nullptr;
                } else {
                    previous->next = node->next;
                    if (node == m_tail) m_tail = previous;
                }
                delete node;
                return true;
            }
            previous = node;
        } while (previous != m_tail);
        return false;
    }

    // Searched with the tail as sentinel.
    bool Contains(const T* value) const {
        if (m_tail == nullptr) return false;
        void* saved = m_tail->value;
        m_tail->value = const_cast<T*>(value);
        SimpleListRec* node = m_tail->next;
        while (node->value != value) node = node->next;
        m_tail->value = saved;
        return node != m_tail || saved == value;
    }

    void Clear() {
        if (m_tail == nullptr) return;
        SimpleListRec* node = m_tail->next;
        m_tail->next = nullptr;
        while (node != nullptr) {
            SimpleListRec* next = node->next;
            delete node;
            node = next;
        }
        m_tail = nullptr;
    }

    bool IsEmpty() const { return m_tail == nullptr; }
    int Count() const {
        if (m_tail == nullptr) return 0;
        int count = 1;
        for (SimpleListRec* node = m_tail->next; node != m_tail; node = node->next) ++count;
        return count;
    }

    // Walks from the head, the first observer added, to the tail.
    class const_iterator {
    public:
        const_iterator(SimpleListRec* node, SimpleListRec* tail) : m_node(node), m_tail(tail) {}
        T* operator*() const { return static_cast<T*>(m_node->value); }
        const_iterator& operator++() {
            m_node = m_node == m_tail ? nullptr : m_node->next;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_node != other.m_node; }
    private:
        SimpleListRec* m_node;
        SimpleListRec* m_tail;
    };
    const_iterator begin() const { return const_iterator(m_tail ? m_tail->next : nullptr, m_tail); }
    const_iterator end() const { return const_iterator(nullptr, m_tail); }

    SimpleListRec* TailNode() const { return m_tail; }

private:
    SimpleListRec* m_tail = nullptr;
};
