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

uint32_t PMC_RandomGenerator::state() {
    if (randomState == 0) randomState = freshSeed();
    return randomState;
}

}  // namespace Gen2
