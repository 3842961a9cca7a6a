/*
 * Keeps 64-bit values in a singly linked ring of pooled nodes, of which the list stores only the
 * tail: the tail's next is the head, so both ends are reached in one step, and a null tail is the
 * empty list. Whatever changes the ring must keep it closed and m_tail on its last node. Removal
 * works from the node before the victim, and searches borrow the tail as a sentinel. The sorted
 * operations expect ascending order, which they do not check. Iterators hold the address of the
 * list's tail pointer, so the list must stay in place while they run.
 */
#include "core/base/list.h"

#include "core/board/random.h"

List::List(const List& other) { AppendList(other); }

List& List::operator=(const List& other) {
    if (this != &other) Assign(other);
    return *this;
}

List& List::operator=(List&& other) noexcept {
    // Without this test a self-move would give back the list's own nodes and end up empty.
    if (this != &other) {
        Clear();
        m_tail = other.m_tail;
        other.m_tail = nullptr;
    }
    return *this;
}

List List::InitWithValue(int64_t value) {
    List list;
    list.Append(value);
    return list;
}

// --- Building and giving back ---

void List::Clear() {
    ListNodePool::GiveBackChain(m_tail);
    m_tail = nullptr;
}

void List::SetToValue(int64_t value) {
    Clear();
    Append(value);
}

// The list made of count values, each read by value(i), in one chain of pool nodes.
template <class Value>
void List::SetFromEach(int count, Value value) {
    Clear();
    if (count <= 0) return;
    // All nodes come in one request, already linked. The loop leaves m_tail on the last of them
    // and relies on that node's next leading back to the first.
    ListRec* node = ListNodePool::TakeNodes(count);
    for (int i = 0; i < count; ++i) {
        node->value = value(i);
        m_tail = node;
        node = node->next;
    }
}

void List::SetFromIntArray(const int* values, int count) {
    SetFromEach(count, [values](int i) { return int64_t(values[i]); });
}

void List::SetFromPointerArray(const void* const* values, int count) {
    // Only the address is stored, as a number; clearing the list gives back nodes and never
    // touches what the pointers refer to.
    SetFromEach(count, [values](int i) { return int64_t(reinterpret_cast<intptr_t>(values[i])); });
}

void List::SetFromValues(const int64_t* values, int count) {
    SetFromEach(count, [values](int i) { return values[i]; });
}

void List::Assign(const List& other) {
    if (this == &other) return;
    Clear();
    AppendList(other);
}

// --- Adding ---

void List::Append(int64_t value) {
    ListRec* node = ListNodePool::TakeNode();
    node->value = value;
    if (m_tail == nullptr) {
        // A lone node points to itself, which makes it head and tail at once.
        node->next = node;
    } else {
        node->next = m_tail->next;
        m_tail->next = node;
    }
    m_tail = node;
}

// Links the node between tail and head just as Append does, but leaves m_tail where it was, so the
// new node becomes the head.
void List::Prepend(int64_t value) {
    ListRec* node = ListNodePool::TakeNode();
    node->value = value;
    if (m_tail == nullptr) {
        node->next = node;
        m_tail = node;
    } else {
        node->next = m_tail->next;
        m_tail->next = node;
    }
}

void List::AppendList(const List& other) {
    if (other.m_tail == nullptr) return;
    // Walk a snapshot of the other chain's end, so appending a list to itself ends.
    ListRec* otherTail = other.m_tail;
    ListRec* node = otherTail->next;
    for (;;) {
        Append(node->value);
        if (node == otherTail) break;
        node = node->next;
    }
}

void List::AppendUnique(const List& other) {
    for (int64_t value : other) {
        // The test runs against the growing list, so repeats within other are added once: [1,2]
        // with [2,3,3] gives [1,2,3].
        if (!Contains(value)) Append(value);
    }
}

// Joins two rings by crossing the links of their tails, without taking or copying nodes. For [1,2]
// and [3,4], 2 leads to 3, 4 leads back to 1, and 4 becomes the tail; other is left empty.
void List::Splice(List& other) {
    if (other.m_tail == nullptr || &other == this) return;
    if (m_tail != nullptr) {
        ListRec* head = m_tail->next;
        m_tail->next = other.m_tail->next;
        other.m_tail->next = head;
    }
    m_tail = other.m_tail;
    other.m_tail = nullptr;
}

// Inserts behind the first occurrence of after; when that is the tail, the new node has to become
// the tail.
bool List::InsertAfter(int64_t value, int64_t after) {
    ListRec* previous = FindNode(after);
    if (previous == nullptr) return false;
    ListRec* node = ListNodePool::TakeNode();
    node->value = value;
    node->next = previous->next;
    previous->next = node;
    if (previous == m_tail) m_tail = node;
    return true;
}

// Refuses a value already present. The end checks come first, so the walk starts with head <=
// value and previous is set before any insertion: 6 into [2,5,9] stops at 9 and goes in behind 5.
bool List::InsertSorted(int64_t value) {
    if (m_tail == nullptr) {
        Append(value);
        return true;
    }
    ListRec* head = m_tail->next;
    if (value < head->value) {
        Prepend(value);
        return true;
    }
    if (value > m_tail->value) {
        Append(value);
        return true;
    }
    // head <= value <= tail: find the last node holding a smaller value.
    ListRec* previous = nullptr;
    for (ListRec* node = head;; node = node->next) {
        if (node->value == value) return false;
        if (node->value > value) break;
        previous = node;
        if (node == m_tail) break;
    }
    ListRec* node = ListNodePool::TakeNode();
    node->value = value;
    node->next = previous->next;
    previous->next = node;
    return true;
}

void List::InsertSortedList(const List& other) {
    for (int64_t value : other) InsertSorted(value);
}

void List::Sort() {
    List sorted;
    // InsertSorted refuses equal values, so sorting also drops duplicates: [3,1,3] becomes [1,3].
    for (int64_t value : *this) sorted.InsertSorted(value);
    Clear();
    m_tail = sorted.m_tail;
    // The chain must have one owner, so the temporary lets go of it before it is destroyed.
    sorted.m_tail = nullptr;
}

void List::Reverse() {
    List reversed;
    for (int64_t value : *this) reversed.Prepend(value);
    Clear();
    m_tail = reversed.m_tail;
    reversed.m_tail = nullptr;
}

// --- Removing ---

void List::RemoveAfter(ListRec* previous) {
    // Takes the predecessor because nodes have no back link. If the node is its own predecessor it
    // was the last one, and the list becomes empty.
    ListRec* node = previous->next;
    if (node == previous) {
        m_tail = nullptr;
    } else {
        previous->next = node->next;
        if (node == m_tail) m_tail = previous;
    }
    ListNodePool::GiveBack(node);
}

bool List::Remove(int64_t value) {
    if (m_tail == nullptr) return false;
    // Starting at the tail makes the head the first node examined. Only the first match goes, and
    // the loop must end there because m_tail may have moved.
    ListRec* previous = m_tail;
    do {
        if (previous->next->value == value) {
            RemoveAfter(previous);
            return true;
        }
        previous = previous->next;
    } while (previous != m_tail);
    return false;
}

void List::RemoveAt(int index) {
    // The head's predecessor is the tail. The index counts from 0 and must lie within the list,
    // since walking past the end wraps round to the head.
    ListRec* previous = index == 0 ? m_tail : NodeAt(index - 1);
    RemoveAfter(previous);
}

bool List::RemoveList(const List& other) {
    bool removed = false;
    // Each value in other takes away at most one occurrence; the non-short-circuit |= keeps the
    // removals going after the first success.
    for (int64_t value : other) removed |= Remove(value);
    return removed;
}

bool List::RemoveSorted(int64_t value) {
    // In an ascending list head and tail are the extremes, so a value outside them is dismissed
    // without a walk.
    if (m_tail == nullptr || value < m_tail->next->value || value > m_tail->value) return false;
    return Remove(value);
}

// The list must not be empty.
int64_t List::PopFront() {
    int64_t value = m_tail->next->value;
    RemoveAfter(m_tail);
    return value;
}

// --- Queries ---

int List::Count() const {
    if (m_tail == nullptr) return 0;
    int count = 1;
    for (ListRec* node = m_tail->next; node != m_tail; node = node->next) ++count;
    return count;
}

// Stops early, so a long list costs no full walk: for n = 3, a list of ten gives 4, meaning more
// than 3.
int List::CountUpTo(int n) const {
    if (m_tail == nullptr) return 0;
    int count = 1;
    for (ListRec* node = m_tail->next; node != m_tail && count <= n; node = node->next) ++count;
    return count;
}

ListRec* List::NodeAt(int index) const {
    ListRec* node = m_tail->next;
    for (int i = 0; i < index; ++i) node = node->next;
    return node;
}

int64_t List::GetAt(int index) const { return NodeAt(index)->value; }

void List::SetAt(int index, int64_t value) { NodeAt(index)->value = value; }

// Puts the value into the tail for the search, so the loop needs no end test. Stopping at the tail
// is a match only if its saved value was equal: in [4,7,9], 9 finds the tail and 8 gives null.
// Though const, this writes to the chain, so one list must not be searched from two threads at
// once.
ListRec* List::FindNode(int64_t value) const {
    if (m_tail == nullptr) return nullptr;
    int64_t saved = m_tail->value;
    m_tail->value = value;
    ListRec* node = m_tail->next;
    while (node->value != value) node = node->next;
    m_tail->value = saved;
    if (node != m_tail || saved == value) return node;
    return nullptr;
}

// Same sentinel search as FindNode, but positions count from 1 so that 0 can mean absent; subtract
// 1 before passing the result to GetAt.
int List::IndexOf(int64_t value) const {
    if (m_tail == nullptr) return 0;
    int64_t saved = m_tail->value;
    m_tail->value = value;
    int index = 1;
    ListRec* node = m_tail->next;
    for (; node->value != value; node = node->next) ++index;
    m_tail->value = saved;
    return (node != m_tail || saved == value) ? index : 0;
}

int List::CountValue(int64_t value) const {
    int count = 0;
    for (int64_t v : *this) count += v == value;
    return count;
}

bool List::IsEqual(const List& other) const {
    const_iterator a = begin();
    const_iterator b = other.begin();
    for (; a != end() && b != other.end(); ++a, ++b) {
        if (*a != *b) return false;
    }
    return a == end() && b == other.end();
}

// Both directions are needed even with equal counts: all of [1,1,2] is in [1,2,3], but 3 is not in
// the first. How often a value occurs is not compared.
bool List::IsSameSet(const List& other) const {
    if (Count() != other.Count()) return false;
    for (int64_t v : *this) {
        if (!other.Contains(v)) return false;
    }
    for (int64_t v : other) {
        if (!Contains(v)) return false;
    }
    return true;
}

bool List::IsNonDecreasing() const {
    if (m_tail == nullptr) return true;
    // Stops before the tail, whose next is the head; that pair is not in list order.
    for (ListRec* node = m_tail->next; node != m_tail; node = node->next) {
        if (node->next->value < node->value) return false;
    }
    return true;
}

bool List::IsIncreasing() const {
    if (m_tail == nullptr) return true;
    for (ListRec* node = m_tail->next; node != m_tail; node = node->next) {
        if (node->next->value <= node->value) return false;
    }
    return true;
}

bool List::HasNoDuplicates() const {
    // In a non-decreasing list equal values are neighbours, so one pass settles it; otherwise
    // every value is counted, in quadratic time.
    if (IsNonDecreasing()) return IsIncreasing();
    for (int64_t v : *this) {
        if (CountValue(v) > 1) return false;
    }
    return true;
}

int64_t List::Minimum() const {
    int64_t minimum = m_tail->value;
    for (int64_t v : *this) {
        if (v < minimum) minimum = v;
    }
    return minimum;
}

int64_t List::RandomElement() const {
    if (m_tail == nullptr) return 0;
    // A single element is returned without drawing a random number.
    if (m_tail->next == m_tail) return m_tail->value;
    return GetAt(ParkMillerRandomInt(Count()));
}

// --- Iterators ---

int64_t ListIterator::PeekNext() const {
    // 0 also stands for no next element, so a stored 0 looks the same.
    if (m_current == nullptr || m_current == *m_tail) return 0;
    return m_current->next->value;
}

int64_t ListIterator::PeekSecondNext() const {
    if (m_current == nullptr || m_current == *m_tail || m_current->next == *m_tail) return 0;
    return m_current->next->next->value;
}

// Exchanges values, not nodes, so the iterator stays on its node, which now holds the value that
// followed.
void ListIterator::SwapWithNext() {
    if (m_current == nullptr || m_current == *m_tail) return;
    int64_t value = m_current->value;
    m_current->value = m_current->next->value;
    m_current->next->value = value;
}

void ListPairIterator::Init(const List& list) {
    m_tail = &list.m_tail;
    ListRec* tail = list.m_tail;
    if (tail == nullptr || tail->next == tail) {
        m_first = m_second = nullptr;
        return;
    }
    m_first = m_second = tail->next;
}

// Gives each pair of positions once, earlier one first: [1,2,3] yields (1,2), (1,3), (2,3). When
// second has reached the tail, first moves on and second restarts from it; once first is the tail
// no pair is left, and the null keeps later calls answering false.
bool ListPairIterator::Next(int64_t& first, int64_t& second) {
    if (m_first == nullptr) return false;
    if (m_second == *m_tail) {
        m_first = m_first->next;
        if (m_first == *m_tail) {
            m_first = m_second = nullptr;
            return false;
        }
        m_second = m_first;
    }
    m_second = m_second->next;
    first = m_first->value;
    second = m_second->value;
    return true;
}

// Sorts by keys and moves values along with them. Any descending other than 1 means ascending.
// Entries with equal keys may change their relative order, because the swap can carry one past
// another.
void SelectionSortPairs(int* values, int* keys, int count, int descending) {
    for (int i = 0; i < count - 1; ++i) {
        int best = i;
        for (int j = i + 1; j < count; ++j) {
            if (descending == 1 ? keys[j] > keys[best] : keys[j] < keys[best]) best = j;
        }
        if (best != i) {
            int key = keys[i];
            keys[i] = keys[best];
            keys[best] = key;
            int value = values[i];
            values[i] = values[best];
            values[best] = value;
        }
    }
}
