/*
 * Keeps a growing list of store indices in which the first append also sets entry 0 aside for the
 * empty text.
 */
#include "core/collection/index_string_table.h"

#include <algorithm>

void IndexStringTable::Reset(StringStore* newStore) {
    store = newStore;
    count = 0;
    capacity = 0;
    indices.reset();
}

void IndexStringTable::Reserve(int n) {
    if (n <= capacity) return;
    // Growth at least doubles, so a request for 257 entries at a capacity of 256 gives 512.
    int newCapacity = indices ? std::max(2 * std::max(capacity, kMinCapacity), n) : std::max(kMinCapacity, n);
    auto grown = std::make_unique<int32_t[]>(size_t(newCapacity));
    std::copy(indices.get(), indices.get() + count, grown.get());
    indices = std::move(grown);
    capacity = newCapacity;
}

int IndexStringTable::Append(int storeIndex) {
    int needed = count == 0 ? 2 : count + 1;
    if (needed > capacity) Reserve(needed);
    if (count == 0) indices[count++] = 0;
    indices[count] = storeIndex;
    return count++;
}
