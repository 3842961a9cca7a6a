#pragma once
// One Park-Miller stream (16807 x s mod 2^31 - 1) owned by one search, so that searches
// on several threads neither share a generator nor disturb each other's sequences. Its
// draws scale the low 15 bits as the process-wide generator does.

#include <cstdint>

#include "core/board/random.h"

class ParkMillerStream {
public:
    // Seeded by one draw from the process-wide generator: a seeded process gives every
    // search the same sequence again.
    ParkMillerStream() { Seed(ParkMillerRandomUnsigned(0x7FFFFFFE) + 1); }
    explicit ParkMillerStream(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) {
        seed %= kModulus;
        m_state = seed == 0 ? 1 : seed;
    }
    uint64_t State() const { return m_state; }

    // In [0, n) for positive n.
    int RandomInt(int n) {
        Next();
        return int32_t(uint32_t(n) * uint32_t(m_state & 0x7FFF)) / 32768;
    }

private:
    static constexpr uint64_t kModulus = 0x7FFFFFFF;

    void Next() {
        const uint64_t lo = 16807 * (m_state & 0xFFFF);
        const uint64_t hi = 16807 * (m_state >> 16);
        uint64_t t = lo + ((hi & 0x7FFF) << 16) + (hi >> 15);
        if (t > kModulus) t -= kModulus;
        m_state = t;
    }

    uint64_t m_state = 1;
};
