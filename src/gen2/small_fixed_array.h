#pragma once
// Short inline lists used in the inner loops: up to 24 points (candidate moves,
// neighbouring blocks) and the up to four anchors a neighbour walk has returned.

#include <cstdint>

#include "gen2/go_point.h"

namespace Gen2 {

struct SmallFixedArray {
    int64_t capacity = 24;
    int64_t count = 0;
    int64_t array[24];  // only the first count entries are ever read; left uninitialised

    // Appends unless the list is full; answers whether it did.
    bool append(int64_t value) {
        if (count >= capacity) return false;
        array[count++] = value;
        return true;
    }
    bool contains(int64_t value) const {
        for (int64_t i = 0; i < count; ++i)
            if (array[i] == value) return true;
        return false;
    }
    // Removes the first element equal to the value, moving the later ones down.
    bool remove(int64_t value) {
        for (int64_t i = 0; i < count; ++i) {
            if (array[i] != value) continue;
            for (int64_t k = i + 1; k < count; ++k) array[k - 1] = array[k];
            --count;
            return true;
        }
        return false;
    }
    bool isEmpty() const { return count == 0; }
    GoPoint at(int64_t i) const { return GoPoint(array[i]); }
    // The element at a random index drawn from this thread's generator.
    GoPoint randomElement() const;
};

struct ArrayFour {
    int64_t count = 0;
    int16_t array[4] = {};

    bool contains(int64_t anchor) const {
        for (int64_t i = 0; i < count; ++i)
            if (array[i] == int16_t(anchor)) return true;
        return false;
    }
    void append(int64_t anchor) {
        if (count < 4) array[count++] = int16_t(anchor);
    }
};

}  // namespace Gen2
