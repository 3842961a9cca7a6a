#pragma once
// The undo trail: (old value, address) pairs of overwritten 32-bit words, with move
// markers between records, so that a board can take back a record exactly.

#include <cstddef>
#include <cstdint>
#include <vector>

struct HashCode;

class UndoStack {
public:
    UndoStack() = default;
    UndoStack(const UndoStack&) = delete;  // holds addresses into its owner
    UndoStack& operator=(const UndoStack&) = delete;

    // Makes room for `entries` more pushes; the board does this once per record.
    void Reserve(int entries);
    void PushMarker() { Push(0); }
    // Pushes the word's current value, then its address; the caller writes afterwards.
    void Save(int* address) {
        Push(*address);
        Push(int64_t(reinterpret_cast<intptr_t>(address)));
    }
    void Save(uint32_t* address) { Save(reinterpret_cast<int*>(address)); }
    // Both halves of a hash, before the caller changes it.
    void SaveHashCode(HashCode& hash);

    // Writes back the values saved since the last marker, newest first, and pops the marker.
    void Restore();
    // Saved addresses in [oldStart, oldEnd) move to the same offset from newStart.
    void RelocateAddresses(const void* oldStart, const void* oldEnd, const void* newStart);

    int Count() const { return m_count; }
    int Capacity() const { return int(m_entries.size()); }
    int64_t EntryAt(int index) const { return m_entries[size_t(index)]; }
    void Clear() { m_count = 0; }

private:
    void Push(int64_t entry) {
        if (m_count == Capacity()) Reserve(1);
        m_entries[size_t(m_count++)] = entry;
    }

    int m_count = 0;
    std::vector<int64_t> m_entries;  // its size is the capacity
};
