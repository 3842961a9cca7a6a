#include "gen2/pmc_random.h"

#include <stdlib.h>

namespace Gen2 {

namespace {

thread_local uint32_t randomState = 0;  // 0 until the thread's first draw

uint32_t freshSeed() { return 1 + arc4random_uniform(0x7FFE); }

}  // namespace

uint32_t PMC_RandomGenerator::next() {
    uint32_t x = randomState;
    if (x == 0) x = freshSeed();
    randomState = step(x);
    return randomState;
}

void PMC_RandomGenerator::seed(uint32_t value) {
    value %= 0x7FFFFFFFu;
    randomState = value == 0 ? 1 : value;
}

uint32_t PMC_RandomGenerator::state() {
    if (randomState == 0) randomState = freshSeed();
    return randomState;
}

}  // namespace Gen2
