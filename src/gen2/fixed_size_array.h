#pragma once
// Per-point arrays held inline (380 elements and a count), so that a board is one block
// of memory: no allocation, and a copy is a flat copy.

#include <cstdint>

#include "gen2/go_point.h"

namespace Gen2 {

template <class T>
struct FixedSizeArrayC {
    T elements[size_t(maxPoint)];
};

template <class T, int Bits>
struct FixedSizeArrayOf {
    static_assert(sizeof(T) * 8 == Bits, "element width");
    FixedSizeArrayC<T> arrayC{};
    int64_t count = maxPoint;

    T& operator[](GoPoint p) { return arrayC.elements[p.pt]; }
    const T& operator[](GoPoint p) const { return arrayC.elements[p.pt]; }
    T& operator[](int64_t i) { return arrayC.elements[i]; }
    const T& operator[](int64_t i) const { return arrayC.elements[i]; }
    void fill(const T& value) {
        for (T& e : arrayC.elements) e = value;
    }
};

template <class T> using FixedSizeArrayC8 = FixedSizeArrayC<T>;
template <class T> using FixedSizeArrayC16 = FixedSizeArrayC<T>;
template <class T> using FixedSizeArrayC32 = FixedSizeArrayC<T>;
template <class T> using FixedSizeArrayC64 = FixedSizeArrayC<T>;
template <class T> using FixedSizeArray8 = FixedSizeArrayOf<T, 8>;
template <class T> using FixedSizeArray16 = FixedSizeArrayOf<T, 16>;
template <class T> using FixedSizeArray32 = FixedSizeArrayOf<T, 32>;
template <class T> using FixedSizeArray64 = FixedSizeArrayOf<T, 64>;

}  // namespace Gen2
