#pragma once
// The random generator of the second engine's playouts: the Park-Miller minimal standard
// (x -> 16807 x mod 2^31 - 1) computed exactly in 32-bit halves. Each thread has its own
// state, so searches on several threads never step one state at the same time. A
// thread's state is seeded at its first draw with a value from 1 to 0x7FFE taken from
// the system's random source (0 would stay 0 for ever); tests may seed it themselves.

#include <cstdint>

namespace Gen2 {

namespace pmc_random_detail {
inline thread_local uint32_t randomState = 0;  // 0 until the thread's first draw
uint32_t freshSeed();
}  // namespace pmc_random_detail

class PMC_RandomGenerator {
public:
    // One step of this thread's state; answers the new state.
    static uint32_t next() {
        uint32_t x = pmc_random_detail::randomState;
        if (x == 0) x = pmc_random_detail::freshSeed();
        return pmc_random_detail::randomState = step(x);
    }
    // An index from 0 to n - 1 (n >= 1) made from the 15 low bits of one step:
    // trunc((x & 0x7FFF) * n / 32768), exact in integers for any n below 2^48.
    static int64_t randomIndex(int64_t n) {
        const uint32_t x = next();
        return (int64_t(x & 0x7FFF) * n) >> 15;
    }
    // Sets this thread's state; a value that is 0 modulo 2^31 - 1 becomes 1.
    static void seed(uint32_t value);
    static uint32_t state();
    // The Park-Miller step itself.
    static uint32_t step(uint32_t x) {
        const uint32_t lo = (x & 0xFFFF) * 16807u;
        const uint32_t hi = (x >> 16) * 16807u;
        const uint32_t t = lo + ((hi & 0x7FFF) << 16) + (hi >> 15);
        // Less 2^31 - 1 when t does not fit in 31 bits, without a branch: the draws are
        // random, so such a branch mispredicts half the time.
        return (t & 0x7FFFFFFFu) + (t >> 31);
    }
};

}  // namespace Gen2
