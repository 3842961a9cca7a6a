#pragma once
// IndexStringTable: the values of one game-information property as an index file lists
// them. Entry i holds the game-information store's index of the i-th value; entry 0 is
// always the empty text (store index 0), so a record field of 0 means "no value".

#include <cstdint>
#include <memory>

class StringStore;

class IndexStringTable {
public:
    static constexpr int kMinCapacity = 256;

    IndexStringTable() = default;
    IndexStringTable(const IndexStringTable&) = delete;
    IndexStringTable& operator=(const IndexStringTable&) = delete;

    // Back to no storage: count 0, no array.
    void Reset(StringStore* store);
    // Room for at least n entries; the array is made on first use.
    void Reserve(int n);
    // Appends a store index (an equal one already held is appended again); the first
    // value also puts the empty text at entry 0. Answers the new entry's number.
    int Append(int storeIndex);

    int Count() const { return count; }
    int Capacity() const { return capacity; }
    StringStore* Store() const { return store; }
    // The store index of an entry; -1 beyond the table (a table without values has none).
    int StoreIndexAt(int entry) const { return entry >= 0 && entry < count ? indices[entry] : -1; }
    int32_t* Entries() { return indices.get(); }

private:
    StringStore* store = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    std::unique_ptr<int32_t[]> indices;
};
