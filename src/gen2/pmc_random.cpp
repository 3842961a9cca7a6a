/*
 * Seeds, reads and jumps the calling thread's random state, which must not become 0, the mark of
 * an unseeded thread.
 */
#include "gen2/pmc_random.h"

#include <stdlib.h>

namespace Gen2 {

namespace pmc_random_detail {

uint32_t freshSeed() { return 1 + arc4random_uniform(0x7FFE); }

}  // namespace pmc_random_detail

using pmc_random_detail::freshSeed;
using pmc_random_detail::randomState;

void PMC_RandomGenerator::seed(uint32_t value) {
    value %= 0x7FFFFFFFu;
    randomState = value == 0 ? 1 : value;
}

// Squares the multiplier once per binary digit of count instead of stepping count times: 5 applies
// the factors for 1 and 4 steps. A count of 0 or less skips nothing.
void PMC_RandomGenerator::skip(int64_t count) {
    constexpr uint64_t modulus = 0x7FFFFFFFu;
    uint64_t x = state();
    uint64_t factor = 16807;
    for (; count > 0; count >>= 1) {
        if ((count & 1) != 0) x = x * factor % modulus;
        factor = factor * factor % modulus;
    }
    randomState = uint32_t(x);
}

uint32_t PMC_RandomGenerator::state() {
    if (randomState == 0) randomState = freshSeed();
    return randomState;
}

}  // namespace Gen2
