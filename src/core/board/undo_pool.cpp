#include "core/board/undo_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Zeroed storage from calloc: a fresh board uses a few pages of its large pool, and
// calloc's fresh pages cost nothing until they are touched, where zeroing them at once
// made each new board write the whole pool.
int* ZeroedInts(int count) {
    void* data = std::calloc(size_t(count), sizeof(int));
    if (data == nullptr) throw std::bad_alloc();
    return static_cast<int*>(data);
}

}  // namespace

UndoPool::UndoPool(UndoStack& undo, int capacity)
    : m_data(ZeroedInts(capacity)), m_capacity(capacity), m_undo(&undo) {}

UndoPool::~UndoPool() { std::free(m_data); }

int UndoPool::Allocate(int n) {
    m_undo->Save(&m_used);
    const int start = m_used;
    m_used += n;
    if (m_used > m_capacity) GrowTo(m_used);
    return start;
}

void UndoPool::Reset(int newUsed) {
    m_used = newUsed;
    if (m_used > m_capacity) GrowTo(m_used);
}

// Doubles the storage; saved addresses into the old buffer move to the new one.
void UndoPool::GrowTo(int needed) {
    int capacity = m_capacity;
    while (capacity < needed) capacity *= 2;
    int* grown = ZeroedInts(capacity);
    std::memcpy(grown, m_data, sizeof(int) * size_t(m_capacity));
    m_undo->RelocateAddresses(m_data, m_data + m_capacity, grown);
    std::free(m_data);
    m_data = grown;
    m_capacity = capacity;
}

bool UndoArray::Contains(int value) const {
    int* e = Elements();
    e[count] = value;
    int i = 0;
    while (e[i] != value) ++i;
    return i < count;
}

void UndoArray::Add(int value) {
    if (Contains(value)) return;
    Append(value);
}

void UndoArray::Append(int value) {
    if (count + 1 >= capacity) Move();
    Elements()[count] = value;
    pool->Undo().Save(&count);
    ++count;
}

bool UndoArray::Remove(int value) {
    int* e = Elements();
    e[count] = value;
    int i = 0;
    while (e[i] != value) ++i;
    if (i == count) return false;
    UndoStack& undo = pool->Undo();
    const int last = count - 1;
    // The last slot falls above the count, where later appends write unsaved.
    undo.Save(&e[last]);
    if (i != last) {
        undo.Save(&e[i]);
        e[i] = e[last];
    }
    undo.Save(&count);
    --count;
    return true;
}

// The old region stays allocated until undo gives the pool's space back; the new region
// lies above everything in use, so writing its elements needs no saving.
void UndoArray::Move() {
    const int newCapacity = 2 * capacity;
    const int newStart = pool->Allocate(newCapacity);
    UndoStack& undo = pool->Undo();
    undo.Save(&start);
    undo.Save(&capacity);
    int* data = pool->Data();
    std::memcpy(data + newStart, data + start, sizeof(int) * size_t(count));
    start = newStart;
    capacity = newCapacity;
}
