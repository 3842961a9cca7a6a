#pragma once
// DateTable: how many games of each date have been named so far, for the whole run of the
// application. A key is year x 512 + month x 32 + day; key 0 marks a free slot.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/base/string8.h"

class DateTable {
public:
    static constexpr int kSlots = 50000;

    DateTable();

    // The key of a text "YYYY-MM-DD" (numbers at positions 0, 5 and 8).
    static int KeyOf(const String8& date);
    // Counts one more game of the date and answers its count. When every slot holds
    // another date nothing is counted and the answer is the last counted date's count.
    int Count(int key);
    // The count of a date without counting; 0 when it has none.
    int Lookup(int key) const;
    void Clear();

    int last = 0;
    std::unique_ptr<int32_t[]> keys;
    std::unique_ptr<int32_t[]> counts;

private:
    // Slots fill from 0 in order and are never freed, so the first slot that holds a
    // key or is free is found through these instead of a scan.
    std::unordered_map<int32_t, int32_t> slotOfKey;
    int32_t used = 0;
};
