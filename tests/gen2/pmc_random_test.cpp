// The playouts' random generator: the Park-Miller sequence, indices in range, seeds that
// never stick at 0, and one state per thread.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "gen2/pmc_random.h"

namespace {

using namespace Gen2;

// Checks the random numbers behind the playouts, where each step multiplies the state by 16807
// modulo 2^31 - 1. The tests compare step, next and skip with one another, then look at seeding,
// index range and the state each thread keeps for itself. State 0 would repeat for ever, so seeds
// that amount to it are replaced by 1.
TEST(Gen2Random, ParkMillerMinimalStandard) {
    uint32_t x = 1;
    for (int i = 0; i < 10000; ++i) x = PMC_RandomGenerator::step(x);
    EXPECT_EQ(x, 1043618065u);
    EXPECT_EQ(PMC_RandomGenerator::step(0), 0u);  // why a seed of 0 must never be used
    // The state is the modulus less 1, so it acts as -1 and the step gives the modulus less 16807,
    // which is 16806 below the state.
    EXPECT_EQ(PMC_RandomGenerator::step(0x7FFFFFFE), 0x7FFFFFFEu - 16806u);
}

TEST(Gen2Random, SkipLandsWhereThatManyStepsWould) {
    for (const int64_t count : {int64_t(0), int64_t(1), int64_t(2), int64_t(7), int64_t(722), int64_t(100000)}) {
        PMC_RandomGenerator::seed(4711);
        for (int64_t i = 0; i < count; ++i) PMC_RandomGenerator::next();
        const uint32_t stepped = PMC_RandomGenerator::state();
        PMC_RandomGenerator::seed(4711);
        PMC_RandomGenerator::skip(count);
        EXPECT_EQ(PMC_RandomGenerator::state(), stepped) << count << " steps";
    }
    PMC_RandomGenerator::seed(0x7FFFFFFE);  // the largest state: no overflow on the way
    PMC_RandomGenerator::skip(1);
    EXPECT_EQ(PMC_RandomGenerator::state(), PMC_RandomGenerator::step(0x7FFFFFFE));
}

TEST(Gen2Random, SeedsAndIndices) {
    PMC_RandomGenerator::seed(0);
    EXPECT_EQ(PMC_RandomGenerator::state(), 1u);
    // This is the modulus itself, equal to 0 in this arithmetic, so it needs the same replacement
    // as a seed of 0.
    PMC_RandomGenerator::seed(0x7FFFFFFF);
    EXPECT_EQ(PMC_RandomGenerator::state(), 1u);
    PMC_RandomGenerator::seed(42);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 7000; ++i) {
        const int64_t k = PMC_RandomGenerator::randomIndex(7);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 7);
        ++seen[size_t(k)];
    }
    // 7000 draws over 7 values give about 1000 each.
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(PMC_RandomGenerator::randomIndex(1), 0);
}

TEST(Gen2Random, EveryThreadStartsFromItsOwnNonZeroSeed) {
    std::vector<uint32_t> seeds(16);
    std::vector<std::thread> threads;
    // Each thread writes only its own element of a vector that already has its full size, so no
    // lock is needed; the values are read after the joins.
    for (size_t i = 0; i < seeds.size(); ++i)
        threads.emplace_back([&seeds, i] { seeds[i] = PMC_RandomGenerator::state(); });
    for (std::thread& t : threads) t.join();
    for (uint32_t s : seeds) {
        EXPECT_GE(s, 1u);
        EXPECT_LE(s, 0x7FFEu);
    }
}

TEST(Gen2Random, ThreadsDrawingTogetherKeepTheirOwnSequences) {
    std::vector<uint32_t> expected;
    uint32_t x = 777;
    // Stores the state after the step, as next returns it, so the first entry is not 777 itself.
    for (int i = 0; i < 20000; ++i) expected.push_back(x = PMC_RandomGenerator::step(x));
    // The threads hold references to these four vectors, so the outer vector must not grow while
    // they run.
    std::vector<std::vector<uint32_t>> got(4);
    std::vector<std::thread> threads;
    for (auto& sequence : got) {
        threads.emplace_back([&sequence] {
            PMC_RandomGenerator::seed(777);
            for (int i = 0; i < 20000; ++i) sequence.push_back(PMC_RandomGenerator::next());
        });
    }
    for (std::thread& t : threads) t.join();
    for (const auto& sequence : got) EXPECT_EQ(sequence, expected);
}

}  // namespace
