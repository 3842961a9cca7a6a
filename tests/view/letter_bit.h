#pragma once

#include <cstdint>

namespace view_test {

// The bit a letter label sets in a view's used letters: 'A' is bit 0, 'a' bit 32.
inline uint64_t LetterBit(char c) { return uint64_t(1) << ((c - 65) & 63); }

}  // namespace view_test
