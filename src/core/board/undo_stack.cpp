#include "core/board/undo_stack.h"
#include <algorithm>

#include "core/board/hash_code.h"

void UndoStack::Reserve(int entries) {
    size_t needed = size_t(m_count) + size_t(entries);
    if (needed <= m_entries.size()) return;
    m_entries.resize(std::max(needed, m_entries.size() * 2));
}

void UndoStack::SaveHashCode(HashCode& hash) {
    Save(&hash.m_code1);
    Save(&hash.m_code2);
}

void UndoStack::Restore() {
    while (m_count >= 2 && m_entries[size_t(m_count - 1)] != 0) {
        int* address = reinterpret_cast<int*>(intptr_t(m_entries[size_t(m_count - 1)]));
        *address = int(m_entries[size_t(m_count - 2)]);
        m_count -= 2;
    }
    if (m_count > 0) --m_count;  // the marker
}

void UndoStack::RelocateAddresses(const void* oldStart, const void* oldEnd, const void* newStart) {
    intptr_t begin = reinterpret_cast<intptr_t>(oldStart);
    intptr_t end = reinterpret_cast<intptr_t>(oldEnd);
    intptr_t target = reinterpret_cast<intptr_t>(newStart);
    // Walk down from the top: an entry in an address position is either a marker (0)
    // or an address with its value below it.
    for (int i = m_count - 1; i >= 0;) {
        int64_t entry = m_entries[size_t(i)];
        if (entry == 0) {
            --i;
            continue;
        }
        if (entry >= begin && entry < end) m_entries[size_t(i)] = target + (entry - begin);
        i -= 2;
    }
}
