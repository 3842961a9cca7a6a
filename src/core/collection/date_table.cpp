/*
 * Counts games per date in slots filled from 0 upward, with a map from key to slot; the slot
 * counted last is tried first, so a run of equal dates skips the map.
 */
#include "core/collection/date_table.h"

DateTable::DateTable()
    : keys(std::make_unique<int32_t[]>(kSlots)), counts(std::make_unique<int32_t[]>(kSlots)) {}

int DateTable::KeyOf(const String8& date) {
    int pos = 0;
    int year = date.ToInt(pos);
    pos = 5;
    int month = date.Length() > 5 ? date.ToInt(pos) : 0;
    pos = 8;
    int day = date.Length() > 8 ? date.ToInt(pos) : 0;
    // A month needs 4 bits and a day 5, so keys order as dates do: 2024-03-15 gives 1036288 + 96 +
    // 15 = 1036399. Missing parts count as 0.
    return year * 512 + month * 32 + day;
}

int DateTable::Count(int key) {
    if (keys[last] == key) return ++counts[last];
    int slot = -1;
    if (key != 0) {
        auto found = slotOfKey.find(key);
        if (found != slotOfKey.end()) slot = found->second;
    }
    if (slot < 0) {
        if (used >= kSlots) return counts[last];
        slot = used;
        if (key != 0) {
            // A date of key 0 leaves its slot looking free, as the table always has.
            keys[slot] = key;
            slotOfKey.emplace(key, slot);
            ++used;
        }
    }
    last = slot;
    return ++counts[slot];
}

int DateTable::Lookup(int key) const {
    auto found = slotOfKey.find(key);
    return found == slotOfKey.end() ? 0 : counts[found->second];
}

void DateTable::Clear() {
    for (int i = 0; i < kSlots; ++i) keys[i] = counts[i] = 0;
    slotOfKey.clear();
    used = 0;
    last = 0;
}
